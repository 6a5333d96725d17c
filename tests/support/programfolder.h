#pragma once

// The Program folder of a window test or a started program: a temporary folder of its own,
// removed with the object. path() ends with a separator, as the window takes it. Setting it up
// throws std::runtime_error if the file system refuses.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <stdexcept>

class ProgramFolder
{
public:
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
        addFolder(QStringLiteral("tabelle"));
        const QDir tables(shipped);
        for (const QString& name : tables.entryList({QStringLiteral("*.ini")})) {
            QFile file(tables.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read " + file.fileName().toStdString());
            addFile(QStringLiteral("tabelle/") + name, file.readAll());
        }
    }

private:
    QTemporaryDir dir_;
};
