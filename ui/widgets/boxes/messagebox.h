#pragma once

// The program's modal boxes: the Message box of notices, the default error box of an error that no
// handler catches, and the last-resort "Application Error" box. BoxLog is the seam tests use to
// record boxes instead of opening them.

#include <QFont>
#include <QRect>
#include <QString>
#include <exception>
#include <stdexcept>
#include <vector>

namespace ui {

// The executable's file name up to its first point, every letter after the first in lower case.
QString applicationTitle(const QString& executablePath);
// The running executable's.
QString applicationTitle();

enum class BoxKind
{
    Message,
    Error,
    ApplicationError
};

struct ShownBox
{
    BoxKind kind = BoxKind::Message;
    QString title;
    QString text;
    QString whole; // the part of the text kept on one line, when there is one
};

// While one exists, every box is recorded here and none opens. Not nestable.
class BoxLog
{
public:
    BoxLog();
    ~BoxLog();
    BoxLog(const BoxLog&) = delete;
    BoxLog& operator=(const BoxLog&) = delete;

    const std::vector<ShownBox>& boxes() const { return boxes_; }
    void clear() { boxes_.clear(); }

    static BoxLog* active();
    void record(ShownBox box) { boxes_.push_back(std::move(box)); }

private:
    std::vector<ShownBox> boxes_;
};

class MessageBox
{
public:
    // Modal, one OK button, titled with the application title. `whole`, a part of the text such
    // as a path, stays on one line of its own together with the characters that touch it (a
    // quote, a full stop), as wide as the screen allows; the rest breaks only between words.
    static void show(const QString& text, const QString& whole = {});
};

// The text a plain box shows on a screen of `area` in `font`: as it is where it fits; else a word
// wider than a line keeps its beginning and end around an ellipsis, and a text taller than half
// the screen as much of its beginning and end as fits.
QString fittingText(const QString& text, const QFont& font, const QRect& area);

// The box's text as rich text that keeps `whole` on its line; empty when `whole` is not in it.
QString keepingWhole(const QString& text, const QString& whole);

class ErrorBox
{
public:
    // The message, with a final "." when its last character's code is higher than '.'.
    static QString text(const QString& message);
    // Modal, error icon, titled with the application title.
    static void show(const QString& message);
    // Shows the error in flight in a catch block.
    static void showCurrent();
};

class ApplicationErrorBox
{
public:
    static QString text(const QString& typeName, const QString& module, quint64 offset,
                        const QString& message);
    // Shows the error in flight in a catch block; the caller then ends the program with code 1.
    static void showCurrent();
    // Shows the error in flight in a catch block, then ends the message loop with code 1 once
    // control is back there (at once when it runs already, else when it starts).
    static void showCurrentAndQuit();
};

// Runs an event handler inside the application's error boundary. An error escaping it goes to the
// default error box and the program goes on. A std::logic_error is a fault of the program, never
// of what the user did: it goes to the "Application Error" box and the program ends with code 1.
template <typename F> void runHandler(F&& handler) noexcept
{
    try {
        handler();
    } catch (const std::logic_error&) {
        ApplicationErrorBox::showCurrentAndQuit();
    } catch (...) {
        ErrorBox::showCurrent();
    }
}

} // namespace ui
