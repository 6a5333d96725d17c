#pragma once

// The window's two pictures, read from the resources on a worker thread while the GUI thread
// builds the controls (decoding the introduction's JPEG takes a few milliseconds). Only QImage is
// made there; pixmaps belong to the GUI thread.

#include <QImage>
#include <future>

namespace ui {

struct Pictures
{
    QImage icon;         // 32 x 32
    QImage introduction; // 768 x 582, shown stretched
};

// Starts reading; get() on the result waits for both. The resources must be registered first.
std::future<Pictures> readPictures();

} // namespace ui
