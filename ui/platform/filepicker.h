#pragma once

// A file of the user's own through the browser's file picker (filepicker_web.cpp): its name,
// without a folder, and its bytes, read in the page and sent nowhere. Of a file over `limit`
// bytes only limit + 1 are read, so that a reader with that cap refuses it as it refuses such a
// file on disk, without the page reading all of it first.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

namespace ui {

using PickedFile = std::function<void(const QString& name, const QByteArray& bytes)>;

// Opens the picker for one file of the types `accept` names (".ini"); to be called from the
// handler of the user's click or key, as browsers open it only then. `picked` runs later, from
// the browser's event, and never when the picker is cancelled; a second call replaces the
// first's.
void pickFile(const QString& accept, std::uint64_t limit, PickedFile picked);

} // namespace ui
