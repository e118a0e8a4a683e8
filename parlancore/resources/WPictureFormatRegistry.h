#pragma once
#include <QString>
#include <QStringList>

class QIODevice;
class QPicture;

// The picture readers known by format name. Qt 6 has no picture input and
// output registry of its own, so the library keeps this small one: the
// metafile readers register as "emf" and "wmf", and the picture renderer
// reads through it whenever it names one of those formats. Qt's own
// recorded-picture format is served as "pic".
class WPictureFormatRegistry
{
public:
    using ReadHandler = bool (*)(QIODevice* device, QPicture& picture, QString* error);

    // Adds or replaces the reader of a format (names compare exactly).
    // header is the pattern of a file's first bytes, kept for callers that
    // want content detection; the library always names the format.
    static void defineIOHandler(const QString& format, const QString& header, ReadHandler read);
    // The registered formats, the built-in readers included.
    static QStringList formats();
    // Reads the picture through the reader of the format; false with a
    // reason when there is none or the reader refuses the data.
    static bool read(QIODevice* device, const QString& format, QPicture& picture, QString* error = nullptr);

private:
    WPictureFormatRegistry() = delete;
};
