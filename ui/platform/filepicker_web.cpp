#include "ui/platform/filepicker.h"

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <string>
#include <utility>

namespace {

ui::PickedFile pending;

// The page's side: a hidden file input, clicked; its file read whole or, over `limit`, its first
// limit + 1 bytes only, then handed to veldranoFilePicked. JavaScript, which clang-format would
// take for C++.
// clang-format off
EM_JS(void, veldranoOpenPicker, (const char* accept, double limit), {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = UTF8ToString(accept);
    input.style.display = 'none';
    input.addEventListener('change', () => {
        const file = input.files[0];
        input.remove();
        if (!file)
            return;
        (file.size > limit ? file.slice(0, limit + 1) : file).arrayBuffer().then(
            buffer => Module['veldranoFilePicked'](file.name, new Uint8Array(buffer)));
    });
    document.body.appendChild(input);
    input.click();
});
// clang-format on

void filePicked(const std::string& name, const emscripten::val& bytes)
{
    QByteArray data(bytes["length"].as<qsizetype>(), Qt::Uninitialized);
    emscripten::val(emscripten::typed_memory_view(std::size_t(data.size()), data.data()))
        .call<void>("set", bytes);
    if (const ui::PickedFile picked = std::exchange(pending, {}))
        picked(QString::fromStdString(name), data);
}

EMSCRIPTEN_BINDINGS(veldrano_file_picker)
{
    emscripten::function("veldranoFilePicked", &filePicked);
}

} // namespace

namespace ui {

void pickFile(const QString& accept, std::uint64_t limit, PickedFile picked)
{
    pending = std::move(picked);
    veldranoOpenPicker(accept.toUtf8().constData(), double(limit));
}

} // namespace ui
