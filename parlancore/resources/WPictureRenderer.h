#pragma once
#include <QObject>
#include <QStringList>

// Renders symbol pictures (metafiles, SVG) for display and printing.
// Start-up form: it exists and names the vector formats; rendering arrives
// with the picture subsystem.
class WPictureRenderer : public QObject
{
    Q_OBJECT
public:
    explicit WPictureRenderer(QObject* parent = nullptr);
    ~WPictureRenderer() override;

    // File extensions treated as vector pictures.
    static QStringList vectorFormats();
};
