#include "WPictureRenderer.h"

WPictureRenderer::WPictureRenderer(QObject* parent)
    : QObject(parent)
{
}

WPictureRenderer::~WPictureRenderer() = default;

QStringList WPictureRenderer::vectorFormats()
{
    return {QStringLiteral("wmf"), QStringLiteral("emf"), QStringLiteral("svg"), QStringLiteral("pic")};
}
