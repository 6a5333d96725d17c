#pragma once

// The preview of documents' pages as they print: each page drawn by the printing layer's own
// layout, as wide as the view, one under the other; scrolls by wheel, bar and keys; a screen
// reader reads its lines.

#include <QAbstractScrollArea>
#include <memory>
#include <vector>

namespace print {
class PagedLayout;
}

namespace ui {

class SheetPreview : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit SheetPreview(QWidget* parent = nullptr);
    ~SheetPreview() override;

    // The documents' pages one after the other; nothing shown for none.
    using Documents = std::vector<std::shared_ptr<const print::PagedLayout>>;
    void setDocuments(Documents documents);
    const Documents& documents() const { return documents_; }
    int pageCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int pageWidth() const;
    int pageHeight() const;
    void fit();

    Documents documents_;
};

} // namespace ui
