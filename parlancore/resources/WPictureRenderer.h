#pragma once
#include <QMutex>
#include <QObject>
#include <QStringList>

class QByteArray;
class QPicture;
class QPixmap;

// Turns picture files and bytes into vector pictures and pixmaps, and draws
// a vector picture into a pixmap centred with its proportions kept. SVG
// goes through Qt SVG, metafiles through the registered picture readers
// ("emf", "wmf"), raster files through Qt's image readers.
//
// Used from the GUI thread and from thumbnail workers: reading through the
// picture readers is serialised by a lock; the rest needs none.
class WPictureRenderer : public QObject
{
    Q_OBJECT
public:
    explicit WPictureRenderer(QObject* parent = nullptr);
    ~WPictureRenderer() override;

    // File extensions treated as vector pictures: "wmf", "emf", "svg", "pic".
    static QStringList vectorFormats();

    // A vector picture file, its format taken from the name's extension.
    bool getPicture(const QString& fileName, QPicture& picture) const;
    // A raster picture file, its format detected from the data.
    bool getPixmap(const QString& fileName, QPixmap& pixmap) const;
    // A vector picture from bytes in the named format (exactly "svg" takes
    // the SVG route; any other name goes to the picture readers).
    bool pictureFromByteArray(const QByteArray& bytes, const QString& format, QPicture& picture) const;
    // Replaces the pixmap by a transparent one of the same size with the
    // picture drawn into it, fitted and centred.
    void drawPictureToPixmap(const QPicture& picture, QPixmap& pixmap) const;

private:
    mutable QMutex m_lock;
};
