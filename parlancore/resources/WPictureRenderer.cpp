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
