#include "tests/support/printeddocument.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QXmlStreamReader>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

QString stateDir()
{
    const QString dir = qEnvironmentVariable("VELDRANO_CUPS_DIR");
    if (dir.isEmpty())
        throw std::runtime_error("VELDRANO_CUPS_DIR is not set: run through ctest");
    return dir;
}

QString serverLog()
{
    QFile log(stateDir() + QStringLiteral("/log/error_log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll().right(2000));
}

} // namespace

namespace server {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        throw std::runtime_error(QStringLiteral("%1 %2 failed: %3")
                                     .arg(program, arguments.join(u' '),
                                          QString::fromLocal8Bit(process.readAllStandardError()))
                                     .toStdString());
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QStringList documents()
{
    QDir dir(stateDir() + QStringLiteral("/printer"));
    QStringList paths;
    for (const QString& name : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files))
        paths << dir.filePath(name);
    return paths;
}

QStringList arrivedSince(const QStringList& before)
{
    const QDeadlineTimer deadline(60000);
    while (!run(QStringLiteral("lpstat"),
                {QStringLiteral("-W"), QStringLiteral("not-completed"), QStringLiteral("-o")})
                .trimmed()
                .isEmpty()) {
        if (deadline.hasExpired())
            throw std::runtime_error("a job did not finish within 60 s; server log:\n" +
                                     serverLog().toStdString());
        QThread::msleep(100);
    }
    QStringList arrived;
    for (const QString& path : documents()) {
        if (!before.contains(path))
            arrived << path;
    }
    return arrived;
}

int jobCount(const QString& queue)
{
    const QString listing =
        run(QStringLiteral("lpstat"),
            {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue});
    return static_cast<int>(listing.split(u'\n', Qt::SkipEmptyParts).size());
}

PrintedDocument printAndRead(const std::function<void()>& print)
{
    return readDocument(printedFile(print));
}

QString printedFile(const std::function<void()>& print)
{
    const QStringList before = documents();
    print();
    QStringList arrived = arrivedSince(before);
    // CUPS may call the job done a moment before the virtual printer has written its file.
    const QDeadlineTimer deadline(10000);
    while (arrived.isEmpty() && !deadline.hasExpired()) {
        QThread::msleep(100);
        arrived = arrivedSince(before);
    }
    if (arrived.size() != 1)
        throw std::runtime_error("expected one document, got " + std::to_string(arrived.size()));
    return arrived.first();
}

} // namespace server

QStringList rowTexts(const PrintedDocument& document)
{
    QStringList texts;
    for (const PrintedRow& row : document.rows)
        texts << row.text;
    return texts;
}

PrintedDocument readDocument(const QString& pdfPath)
{
    PrintedDocument document;

    const QString info = server::run(QStringLiteral("pdfinfo"), {pdfPath});
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    document.pages = pages.hasMatch() ? pages.captured(1).toInt() : 0;

    // Lines under two header lines: name, type, encoding, emb, sub, uni, object ID.
    const QStringList fontLines =
        server::run(QStringLiteral("pdffonts"), {pdfPath}).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < fontLines.size(); ++i)
        document.fonts << fontLines.at(i).section(u' ', 0, 0, QString::SectionSkipEmpty);

    const QString boxes = server::run(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    QXmlStreamReader xml(boxes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        auto number = [&a](const char* name) {
            return a.value(QLatin1StringView(name)).toDouble();
        };
        if (xml.name() == u"page" && document.pageSize.isEmpty()) {
            document.pageSize = QSizeF(number("width"), number("height"));
        } else if (xml.name() == u"word") {
            const double top = number("yMin");
            const double left = number("xMin");
            const double height = number("yMax") - top;
            const QString text = xml.readElementText();
            auto row =
                std::find_if(document.rows.begin(), document.rows.end(),
                             [top](const PrintedRow& r) { return qAbs(r.top - top) < 0.01; });
            if (row == document.rows.end()) {
                document.rows.append({text, left, top, height});
            } else if (left < row->left) {
                row->text = text + u' ' + row->text;
                row->left = left;
            } else {
                row->text += u' ' + text;
            }
        }
    }
    if (xml.hasError())
        throw std::runtime_error("pdftotext -bbox: " + xml.errorString().toStdString());
    std::sort(document.rows.begin(), document.rows.end(),
              [](const PrintedRow& a, const PrintedRow& b) { return a.top < b.top; });
    return document;
}
