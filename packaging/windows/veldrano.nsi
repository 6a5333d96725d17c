; The setup of Veldrano, built by makensis from the program folder the ZIP holds
; (scripts/lib/windows-pack.sh). Defines it is given:
;   VERSION    1.0.BUILD, the version Programs and Features shows and upgrades compare
;   SOURCE     the program folder          FILES    the uninstaller's list of shipped files
;   OUTFILE    the setup to write          ICON     veldrano.ico
;   LICENSE    the licence's text          PUBLISHER, HOMEPAGE, DESCRIPTION (cmake/product.cmake)
;   SIGN       (where a certificate is given) the command that signs the file named last
; Command line, all optional: /S (silent), /ALLUSERS or /CURRENTUSER, /FORCE (allow a downgrade),
; /D=FOLDER (last). Exit codes: 0 done, 1 cancelled, 2 failed, 3 a newer version is installed,
; 4 the msi's Veldrano is installed, 5 installed elsewhere or for the other users, 740 "per tutti
; gli utenti" without administrator rights in silent mode.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The manifest asks for no rights: "solo per me" needs none, "per tutti gli utenti" starts the
; setup again with them.
RequestExecutionLevel user
ManifestSupportedOS {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}
ManifestDPIAware true
ManifestLongPathAware true
; The uninstaller is signed before it goes into the setup, the setup once written.
!ifdef SIGN
  !uninstfinalize '${SIGN} "%1"' = 0
  !finalize '${SIGN} "%1"' = 0
!endif

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include nsDialogs.nsh

Name "Veldrano"
OutFile "${OUTFILE}"
BrandingText "Veldrano ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Veldrano"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${DESCRIPTION} - installazione"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}, EUPL-1.2"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Veldrano"
; Where the msi keeps its marker (packaging/windows/veldrano.wxs).
!define MSI_KEY "Software\Veldrano"

Var AllUsers      ; 1 per tutti gli utenti, 0 solo per me, "" not chosen yet
Var FixedMode     ; 1 when an installation or a switch fixes the mode: no page
Var Force
Var ModeAll
Var ModeUser

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
Page custom ModePage ModePageLeave
!define MUI_PAGE_CUSTOMFUNCTION_PRE DirectoryPre
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Veldrano.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"

; Ends the setup with CODE, saying MESSAGE unless silent.
!macro Refuse CODE MESSAGE
  MessageBox MB_OK|MB_ICONSTOP "${MESSAGE}" /SD IDOK
  SetErrorLevel ${CODE}
  Quit
!macroend

Function IsAdmin ; pushes 1 when the setup runs with administrator rights
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    Push 1
  ${Else}
    Push 0
  ${EndIf}
FunctionEnd

Function SetContext ; from $AllUsers: shell folders, registry root, default folder
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Function DefaultFolder
  ${If} $AllUsers == 1
    StrCpy $INSTDIR "$PROGRAMFILES64\Veldrano"
  ${Else}
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Veldrano"
  ${EndIf}
FunctionEnd

Function .onInit
  SetRegView 64
  StrCpy $AllUsers ""
  StrCpy $FixedMode 0
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/FORCE" $R1
  ${IfNot} ${Errors}
    StrCpy $Force 1
  ${EndIf}
  StrCpy $R2 "" ; the mode a switch asks for
  ClearErrors
  ${GetOptions} $R0 "/ALLUSERS" $R1
  ${IfNot} ${Errors}
    StrCpy $R2 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/CURRENTUSER" $R1
  ${IfNot} ${Errors}
    StrCpy $R2 0
  ${EndIf}

  ; The msi's installation: one product, one entry.
  ReadRegStr $R3 HKLM "${MSI_KEY}" "ProgramFolder"
  ${If} $R3 == ""
    ReadRegStr $R3 HKCU "${MSI_KEY}" "ProgramFolder"
  ${EndIf}
  ${If} $R3 != ""
    !insertmacro Refuse 4 "Veldrano è già installato dal pacchetto msi in $R3.$\r$\nRimuoverlo da Impostazioni > App, oppure aggiornarlo con il pacchetto msi più recente."
  ${EndIf}

  ; An installation of this setup fixes the mode and, unless /D= says otherwise, the folder.
  StrCpy $R4 "" ; its folder
  ReadRegStr $R4 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $R5 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $R5 != ""
    StrCpy $R6 1
  ${Else}
    ReadRegStr $R4 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $R5 HKCU "${UNINSTALL_KEY}" "DisplayVersion"
    StrCpy $R6 0
  ${EndIf}
  ${If} $R5 != ""
    ; The first setups kept the folder only beside the vendor's key.
    ${If} $R4 == ""
      ReadRegStr $R4 HKLM "Software\Veldrano\Veldrano" ""
    ${EndIf}
    ${VersionCompare} $R5 "${VERSION}" $R7
    ${If} $R7 == 1
    ${AndIf} $Force != 1
      !insertmacro Refuse 3 "È già installata una versione più recente di Veldrano ($R5).$\r$\nPer installare comunque la ${VERSION}: /FORCE."
    ${EndIf}
    ${If} $R2 != ""
    ${AndIf} $R2 != $R6
      !insertmacro Refuse 5 "Veldrano $R5 è già installato in $R4 per altri utenti: rimuoverlo prima."
    ${EndIf}
    ${If} $INSTDIR != ""
    ${AndIf} $R4 != ""
    ${AndIf} $INSTDIR != $R4
      !insertmacro Refuse 5 "Veldrano $R5 è già installato in $R4: rimuoverlo prima di installarlo altrove."
    ${EndIf}
    StrCpy $AllUsers $R6
    StrCpy $FixedMode 1
    ${If} $R4 != ""
      StrCpy $INSTDIR $R4
    ${EndIf}
  ${ElseIf} $R2 != ""
    StrCpy $AllUsers $R2
    StrCpy $FixedMode 1
  ${ElseIf} ${Silent}
    ; Silent and unasked: for every user where the rights allow it, as a deployment expects.
    Call IsAdmin
    Pop $AllUsers
    StrCpy $FixedMode 1
  ${EndIf}

  ${If} $AllUsers == 1
    Call IsAdmin
    Pop $0
    ${If} $0 != 1
      ${If} ${Silent}
        SetErrorLevel 740
        Quit
      ${EndIf}
      ; Again, with the rights: Windows asks for them.
      ExecShell "runas" "$EXEPATH" "/ALLUSERS"
      Quit
    ${EndIf}
  ${EndIf}
  ${If} $AllUsers != ""
    Call SetContext
    ${If} $INSTDIR == ""
      Call DefaultFolder
    ${EndIf}
  ${EndIf}
FunctionEnd

Function ModePage
  ${If} $FixedMode == 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Tipo di installazione" "Per chi installare Veldrano?"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateRadioButton} 0 10u 100% 12u "Solo per me (non servono diritti di amministratore)"
  Pop $ModeUser
  ${NSD_CreateRadioButton} 0 30u 100% 12u "Per tutti gli utenti (servono diritti di amministratore)"
  Pop $ModeAll
  ${NSD_Check} $ModeUser
  nsDialogs::Show
FunctionEnd

Function ModePageLeave
  ${NSD_GetState} $ModeAll $0
  ${If} $0 == ${BST_CHECKED}
    Call IsAdmin
    Pop $1
    ${If} $1 != 1
      ExecShell "runas" "$EXEPATH" "/ALLUSERS"
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  Call SetContext
  Call DefaultFolder
FunctionEnd

Function DirectoryPre
  ; An upgrade stays where it is.
  ${If} $FixedMode == 1
  ${AndIf} ${FileExists} "$INSTDIR\Uninstall.exe"
    Abort
  ${EndIf}
FunctionEnd

Section "Veldrano"
  SetRegView 64
  SetOutPath "$INSTDIR"
  ; The program, the teaching notes and the tables as shipped; a teacher's own files beside them
  ; stay. config.ini goes in only where there is none: the school's edited table survives.
  File /r /x config.ini "${SOURCE}\*.*"
  SetOverwrite off
  File "${SOURCE}\config.ini"
  SetOverwrite on
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; One Start-menu entry, no uninstall shortcut; the first setups' folder goes.
  Delete "$SMPROGRAMS\Veldrano\Uninstall.lnk"
  Delete "$SMPROGRAMS\Veldrano\Veldrano.lnk"
  RMDir "$SMPROGRAMS\Veldrano"
  CreateShortcut "$SMPROGRAMS\Veldrano.lnk" "$INSTDIR\Veldrano.exe" "" "$INSTDIR\Veldrano.exe" 0
  DeleteRegKey SHCTX "Software\Veldrano\Veldrano"
  DeleteRegKey /ifempty SHCTX "Software\Veldrano"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Veldrano"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Veldrano.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Pushes 1 when the two files hold the same bytes.
Function un.SameFile
  Exch $1
  Exch
  Exch $0
  Push $2
  Push $3
  Push $4
  Push $5
  StrCpy $5 0
  FileOpen $2 $0 r
  FileOpen $3 $1 r
  ${If} $2 != ""
  ${AndIf} $3 != ""
    StrCpy $5 1
    ${Do}
      ClearErrors
      FileReadByte $2 $0
      ${If} ${Errors}
        ClearErrors
        FileReadByte $3 $1
        ${IfNot} ${Errors}
          StrCpy $5 0
        ${EndIf}
        ${Break}
      ${EndIf}
      FileReadByte $3 $1
      ${If} ${Errors}
      ${OrIf} $0 != $1
        StrCpy $5 0
        ${Break}
      ${EndIf}
    ${Loop}
  ${EndIf}
  FileClose $2
  FileClose $3
  StrCpy $0 $5
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

Function un.onInit
  SetRegView 64
  ; The context is where the entry of this folder is.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  Call un.SetContext
FunctionEnd

Function un.SetContext
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

; /PURGE removes the whole folder, config.ini and every added file with it.
Section "Uninstall"
  SetRegView 64
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/PURGE" $R1
  ${IfNot} ${Errors}
    RMDir /r "$INSTDIR"
  ${Else}
    !include "${FILES}"
    ; config.ini goes only as shipped; an edited one stays, and with it the folder.
    InitPluginsDir
    SetOutPath "$PLUGINSDIR"
    File "/oname=$PLUGINSDIR\shipped.ini" "${SOURCE}\config.ini"
    SetOutPath "$TEMP"
    Push "$INSTDIR\config.ini"
    Push "$PLUGINSDIR\shipped.ini"
    Call un.SameFile
    Pop $0
    ${If} $0 == 1
      Delete "$INSTDIR\config.ini"
    ${EndIf}
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
  ${EndIf}
  Delete "$SMPROGRAMS\Veldrano.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
