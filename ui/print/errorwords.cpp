#include "ui/print/errorwords.h"

namespace print {

QString italianText(const Error& error)
{
    const QString folder = QString::fromStdString(error.folder());
    const auto spool = [&folder](const char* why) {
        return QStringLiteral("La stampa non si può preparare nella cartella \"") + folder +
               QStringLiteral("\": ") + QString::fromUtf8(why) + QLatin1Char('.');
    };
    switch (error.cause()) {
    case Error::Cause::NoDefaultPrinter:
        return QStringLiteral("Nessuna stampante predefinita: sceglierne una nelle impostazioni "
                              "del sistema, poi stampare di nuovo.");
    case Error::Cause::NotValid:
        return QStringLiteral("La stampante predefinita non si può usare: non è più installata o "
                              "non risponde.");
    case Error::Cause::NotPrinting:
        return QStringLiteral("La stampante non ha accettato la stampa.");
    case Error::Cause::InProgress:
        return QStringLiteral("Una stampa è già in corso: attendere che finisca, poi stampare "
                              "di nuovo.");
    case Error::Cause::NotStarted:
        return QStringLiteral("La stampa non si può avviare: il sistema non ha le risorse per "
                              "farlo.");
    case Error::Cause::NewPage:
        return QStringLiteral("Non si può cominciare una nuova pagina.");
    case Error::Cause::SpoolMissing:
        return spool("la cartella non esiste");
    case Error::Cause::SpoolDenied:
        return spool("manca il permesso di scriverci");
    case Error::Cause::SpoolReadOnly:
        return spool("il disco è in sola lettura");
    case Error::Cause::SpoolFull:
        return spool("il disco è pieno");
    case Error::Cause::Other:
        break;
    }
    QString words = QString::fromStdString(error.what());
    if (!words.endsWith(QLatin1Char('.')))
        words += QLatin1Char('.');
    return QStringLiteral("Stampa non riuscita: ") + words;
}

} // namespace print
