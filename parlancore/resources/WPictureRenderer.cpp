#include "WPictureRenderer.h"
#include "WPictureFiles.h"

WPictureRenderer::WPictureRenderer(QObject* parent)
    : QObject(parent)
{
}

WPictureRenderer::~WPictureRenderer() = default;

QStringList WPictureRenderer::vectorFormats()
{
    return WPictureFiles::vectorFormats();
}

// The meta-object code of this class, compiled with it.
#include "moc_WPictureRenderer.cpp"
