// The window, its header panel, its page control, and the pages other than the calculator.
// Places and sizes are pixels at 96 dpi; Qt scales them and pixel-sized fonts with the screen.

#include "ui/chart/barchart.h"
#include "ui/print/reportprinter.h"
#include "ui/widgets/access/accessibility.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/focusring.h"
#include "ui/widgets/fontwhenshown.h"
#include "ui/widgets/packedpicture.h"
#include "ui/widgets/zoom/outlinetext.h"
#include "ui/widgets/zoom/screenfit.h"
#include "ui/widgets/zoom/zoom.h"
#include "ui/window/Unit1.h"
#include "ui/window/introduzione.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResource>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

// The pictures live in a static library, so the linker needs this reference. Outside any
// namespace, as the resource's registration function is global.
static void loadResources()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(veldrano);
        return true;
    }();
    Q_UNUSED(loaded);
}

void T_PRINCIPALE::buildWindow()
{
    loadResources();
    setWindowTitle(QStringLiteral("VELDRANO : SIMULATORE DIDATTICO DEL SISTEMA FISCALE ITALIANO"));
    // From a pixmap: an icon named by its file looks for icon-engine plug-ins first.
    setWindowIcon(QIcon(ui::picture(QStringLiteral(":/veldrano/veldrano-32.png"), "png")));
    // The program's font too: its boxes, and the text documents Qt makes before a control has
    // its own font, then never load a second face.
    // Zoomed captions too large for Qt's glyph cache are drawn a word at a time (outlinetext.h).
    if (!qobject_cast<ui::OutlineTextStyle*>(QApplication::style()))
        QApplication::setStyle(new ui::OutlineTextStyle);
    QApplication::setFont(ui::windowFont(12));
    setFont(QApplication::font());
    resize(884, 666);
    // Panel1 and the pages lie on one content, which scrolls where the screen is smaller than
    // the window and which the zoom enlarges.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("Contenuto"));

    Panel1 = new ui::Panel(palette().color(QPalette::Button), content);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(50);
    Panel1->setCaption(
        QStringLiteral("Dedicato a chi impara a leggere le proprie tasse  ·  "
                       "Veldrano, progetto didattico libero per la scuola, licenza EUPL-1.2"));

    PageControl1 = new QTabWidget(content);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setAccessibleName(QStringLiteral("Pagine del simulatore"));

    // Panel1 docked to the top at 50 px; the page control fills the rest.
    auto* docking = new QVBoxLayout(content);
    docking->setContentsMargins(0, 0, 0, 0);
    docking->setSpacing(0);
    docking->addWidget(Panel1);
    docking->addWidget(PageControl1, 1);

    const auto page = [this](QWidget*& sheet, const char* name, const QString& caption) {
        sheet = new QWidget;
        sheet->setObjectName(QLatin1String(name));
        PageControl1->addTab(sheet, caption);
    };
    page(TabSheet1, "TabSheet1", QStringLiteral("INTRODUZIONE AL SISTEMA FISCALE ITALIANO 2024"));
    page(TabSheet2, "TabSheet2", QStringLiteral("IMPOSTA IRPEF LORDA"));
    page(TabSheet3, "TabSheet3", QStringLiteral("PROSPETTO RIASSUNTIVO"));
    page(HELP, "HELP", QStringLiteral("HELP"));
    buildCurvePage();
    buildPassoPage();
    buildEserciziPage();
    buildBustaPagaPage();

    buildIntroduction();
    buildCalculator();
    buildReport();
    buildHelp();
    // Polished before the results take the focus: a focusable label gets a text document at its
    // polish, laid out in its font (the result's 27 px bold, for a page not shown), where it
    // otherwise gets one only when it takes the focus.
    content->ensurePolished();
    setTabOrders();
    new ui::FocusRing(this);
    new ui::Zoom(*new ui::ScreenFit(this, content, size()));
    PageControl1->setCurrentWidget(TabSheet1);
}

void T_PRINCIPALE::buildIntroduction()
{
    RichEdit1 = new QTextEdit(TabSheet1);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setGeometry(20, 3, 843, 212);
    RichEdit1->setReadOnly(true);
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    // The 23 lines are always longer than the box, so its bar is there from the start: with the
    // bar shown only as needed, Qt lays the text out twice at the first show, without and with it.
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setPlainText(ui::introductionLines().join(QLatin1Char('\n')));
    // A caret the arrows move, as in the report's memo: a screen reader reads by line, word and
    // character.
    RichEdit1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RichEdit1->setAccessibleName(QStringLiteral("Introduzione al sistema fiscale italiano 2024"));

    Image1 = new ui::StretchedPicture(TabSheet1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(120, 224, 641, 335);
    const QResource infographic(QStringLiteral(":/veldrano/infografica-irpef-2024.vrle"));
    Image1->setPixmap(QPixmap::fromImage(ui::unpackPicture(infographic.uncompressedData())));
    Image1->setAccessibleName(QStringLiteral("Infografica della riforma IRPEF 2024"));
    Image1->setAccessibleDescription(
        QStringLiteral("Tre scaglioni: 23% fino a 28.000 euro, 35% fino a 50.000 euro, 43% "
                       "oltre; no tax area; taglio delle detrazioni oltre 50.000 euro"));
}

void T_PRINCIPALE::buildReport()
{
    Memo1 = new QPlainTextEdit(TabSheet3);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(62, 11, 759, 486);
    ui::layOutFontWhenShown(Memo1);
    Memo1->setFont(ui::windowFont(16));
    QPalette colours = Memo1->palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, QColor(0, 255, 0));
    Memo1->setPalette(colours);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to "STAMPA" instead of typing a tab into the report that then gets printed.
    Memo1->setTabChangesFocus(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setAccessibleName(QStringLiteral("Prospetto riassuntivo"));
    Memo1->setAccessibleDescription(
        QStringLiteral("Il resoconto dell'ultimo calcolo; si può modificare prima di stamparlo"));

    Button2 = ui::makeButton(TabSheet3, "Button2", {62, 510, 75, 25}, QStringLiteral("STAMPA"),
                             QStringLiteral("STAMPA"));
    Button2->setAccessibleDescription(QStringLiteral("Stampa il prospetto riassuntivo ") +
                                      print::destination());
}

void T_PRINCIPALE::buildHelp()
{
    ListBox1 = new QListWidget(HELP);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(114, 32, 615, 461);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setItemDelegate(new ui::FixedHeightDelegate(15, ListBox1));
    ListBox1->setAccessibleName(QStringLiteral("Help: file del materiale didattico"));
    describeHelpPick(*ListBox1);
}

void T_PRINCIPALE::setTabOrders()
{
    // The tab bar stands for the page control: Tab reaches it, and the page's controls follow it.
    QWidget* const chain[] = {
        PageControl1->tabBar(),
        RichEdit1,
        Image1,
        EditLimiteScaglione1,
        EditAliquotaScaglione1,
        EditLimiteScaglione2,
        EditAliquotaScaglione2,
        EditLimiteScaglione3,
        EditAliquotaScaglione3,
        ButtonCalcolaTasse,
        ComboBoxReddito,
        ChecklavoroDipendente,
        CheckCarichiFamiliari,
        CheckSpeseMediche,
        CheckVarie,
        EditLavoroDipendente,
        EditCarichiFamiliari,
        EditSpeseMediche,
        EditVarie,
        EditCreditoImposta,
        CheckCreditiImposta,
        EditLavoroAutonomo,
        ChecklavoroAutonomo,
        EditContributiPre,
        CheckContributiPre,
        CheckAltreDeduzioni,
        EditAltreDeduzioni,
        CheckAltreDetrazioni,
        EditAltreDetrazioni,
        Button1,
        EditAmount,
        EditPercentage,
        EditResult,
        Button3,
        // After the page's own stops, for reading only: what a run shows, for screen readers.
        LabelRisultatoTasse,
        LabelRedditoRimanente,
        CalcoloScaglione1,
        CalcoloScaglione2,
        CalcoloScaglione3,
        LabelDetrazioniTotali,
        LabelDeduzioniTotali,
        ChartTasse,
        Memo1,
        Button2,
        ListBox1,
    };
    // Each with what it shows, said where its text does not say it (before any run, or for a
    // bracket the income does not reach).
    struct Readable
    {
        QWidget* widget;
        const char* description;
        const char* what;
    };
    const Readable readable[] = {
        {LabelRisultatoTasse, "Le imposte totali dell'ultimo calcolo", "Imposte totali"},
        {LabelRedditoRimanente, "Il reddito rimasto dopo le deduzioni", "Reddito rimanente"},
        {CalcoloScaglione1, "L'imposta del primo scaglione", "Imposta dello scaglione 1"},
        {CalcoloScaglione2, "L'imposta del secondo scaglione", "Imposta dello scaglione 2"},
        {CalcoloScaglione3, "L'imposta del terzo scaglione", "Imposta dello scaglione 3"},
        {LabelDetrazioniTotali, "Il totale delle detrazioni spuntate, da CALCOLA I TOTALI",
         "Totale detrazioni"},
        {LabelDeduzioniTotali, "Il totale delle deduzioni spuntate, da CALCOLA I TOTALI",
         "Totale deduzioni"},
        {ChartTasse, nullptr, nullptr},
        // The infographic, a stop that tells its description.
        {Image1, nullptr, nullptr},
    };
    for (const auto& [widget, description, what] : readable)
        ui::makeReadable(widget, description ? QString::fromUtf8(description) : QString(),
                         what ? QString::fromUtf8(what) : QString());
    // Qt links only focusable widgets.
    QWidget* previous = nullptr;
    for (QWidget* widget : chain) {
        if (widget->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
}
