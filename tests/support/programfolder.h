#pragma once

// The Program folder of a window test or a started program: a temporary folder of its own,
// removed with the object. path() ends with a separator, as the window takes it. Setting it up
// throws std::runtime_error if the file system refuses.

#include "tests/support/temporaryfolder.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

class ProgramFolder
{
public:
    ProgramFolder() = default;
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;
    // Tests put names in it that are not UTF-8.
    ~ProgramFolder() { removeByItsBytes(dir_); }

    // In the system's own notation, as the window's Program folder is (D:\Classe\ on Windows).
    QString path() const { return QDir::toNativeSeparators(dir_.path()) + QDir::separator(); }
    // The teaching-material folder, whether it exists or not.
    QString teaching() const
    {
        return path() + QStringLiteral("FAQ_DIDATTICHE") + QDir::separator();
    }

    void addFile(const QString& relative, const QByteArray& content = "x") const
    {
        QFile file(path() + relative);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            throw std::runtime_error("cannot write " + file.fileName().toStdString());
    }
    void addFolder(const QString& relative) const
    {
        if (!QDir(path()).mkpath(relative))
            throw std::runtime_error("cannot make " + (path() + relative).toStdString());
    }
    // Both start-up files, so the window owes no notice: "FAQ_DIDATTICHE" and this config.ini.
    void addStartupFiles(const QByteArray& configIni = "") const
    {
        addFolder(QStringLiteral("FAQ_DIDATTICHE"));
        addFile(QStringLiteral("config.ini"), configIni);
    }

    // The year tables of `shipped` (the source tree's data/tabelle) in "tabelle", as installed.
    void addTables(const QString& shipped) const
    {
        addIniFiles(QStringLiteral("tabelle"), shipped);
    }
    // The pay slip's rules of the source tree's `data` folder in "bustapaga", with the year
    // tables they name, as installed.
    void addPayslipRules(const QString& data) const
    {
        addTables(data + QStringLiteral("/tabelle"));
        addIniFiles(QStringLiteral("bustapaga"), data + QStringLiteral("/bustapaga"));
    }

    // A folder of the source tree's `data` (its subfolders too) in the Program folder, as
    // installed; `edit`, if given, changes a file's bytes on the way (its path relative to the
    // Program folder, its bytes).
    void addDataFolder(const QString& data, const QString& folder,
                       const std::function<QByteArray(const QString&, QByteArray)>& edit = {}) const
    {
        const QString source = data + u'/' + folder;
        QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString relative = folder + u'/' + QDir(source).relativeFilePath(file);
            addFolder(QFileInfo(relative).path());
            QFile in(file);
            if (!in.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read " + file.toStdString());
            const QByteArray bytes = in.readAll();
            addFile(relative, edit ? edit(relative, bytes) : bytes);
        }
    }

private:
    void addIniFiles(const QString& folder, const QString& shipped) const
    {
        addFolder(folder);
        const QDir files(shipped);
        for (const QString& name : files.entryList({QStringLiteral("*.ini")})) {
            QFile file(files.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read " + file.fileName().toStdString());
            addFile(folder + u'/' + name, file.readAll());
        }
    }

    QTemporaryDir dir_;
};
