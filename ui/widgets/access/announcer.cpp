#include "ui/widgets/access/announcer.h"

#include "ui/widgets/access/accessibility.h"

#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

class Announcer : public QWidget
{
public:
    explicit Announcer(QWidget* window) : QWidget(window)
    {
        setObjectName(QLatin1String(kAnnouncerName));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 1, 1);
        hide();
        pause_.setSingleShot(true);
        pause_.setInterval(kAnnouncePauseMs);
        QObject::connect(&pause_, &QTimer::timeout, this, [this] { say(pending_); });
    }

    void say(const QString& text)
    {
        pause_.stop();
        setAccessibleName(text);
        // Hidden and shown again, so a text equal to the last one is spoken too.
        hide();
        lower();
        show();
    }
    void later(const QString& text)
    {
        pending_ = text;
        pause_.start();
    }
    void cancel() { pause_.stop(); }
    void sayPending()
    {
        if (pause_.isActive())
            say(pending_);
    }

private:
    QTimer pause_;
    QString pending_;
};

Announcer* announcerOf(QWidget* from)
{
    QWidget* window = from->window();
    auto* announcer =
        window->findChild<Announcer*>(QLatin1String(kAnnouncerName), Qt::FindDirectChildrenOnly);
    return announcer ? announcer : new Announcer(window);
}

} // namespace

void announce(QWidget* from, const QString& text)
{
    announcerOf(from)->say(text);
}

void announceAfterPause(QWidget* from, const QString& text)
{
    announcerOf(from)->later(text);
}

void announcePendingNow(QWidget* from)
{
    announcerOf(from)->sayPending();
}

void cancelAnnouncement(QWidget* from)
{
    announcerOf(from)->cancel();
}

} // namespace ui
