#pragma once

// The private print server of the printing tests (scripts/cups-start.sh) and the documents its
// virtual printer keeps, read back with poppler's tools. Failures throw std::runtime_error.

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>

// One printed row: its words joined by single spaces; places in points from the page's top-left.
struct PrintedRow
{
    QString text;
    double left = 0;
    double top = 0;
    double height = 0;
};

struct PrintedDocument
{
    int pages = 0;
    QSizeF pageSize; // points
    QStringList fonts;
    QList<PrintedRow> rows; // top to bottom
};

PrintedDocument readDocument(const QString& pdfPath);

// The rows' texts, top to bottom.
QStringList rowTexts(const PrintedDocument& document);

namespace server {

// Runs a tool of the print system (lpadmin, lpstat, ...) against the private server; its output.
QString run(const QString& program, const QStringList& arguments);

// The documents the virtual printer has kept so far.
QStringList documents();

// Waits until the server has no unfinished job, then returns the documents kept since `before`.
QStringList arrivedSince(const QStringList& before);

// The number of jobs the queue has taken, finished or not.
int jobCount(const QString& queue);

// Runs `print` (a print job, a press of "STAMPA"), waits for the server and reads the one
// document that arrived; throws if none or more than one did. printedFile gives its path.
PrintedDocument printAndRead(const std::function<void()>& print);
QString printedFile(const std::function<void()>& print);

} // namespace server
