#include "ui/platform/qttexts.h"

#include "ui/platform/programfolder.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace ui {

QString qtTranslationsFolder()
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
#elif defined(Q_OS_WASM)
    return QString::fromStdString((executableFolder() / "translations").string());
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

QTranslator* installQtTranslation(const QString& folder)
{
    // Exactly folder/qtbase_it.qm (no delimiters, so no search for qtbase.qm and the like). The
    // file is mapped, not read: loading costs a few system calls at start-up.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_it"), folder, QStringLiteral(""),
                          QStringLiteral(".qm")) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator.release();
}

} // namespace ui
