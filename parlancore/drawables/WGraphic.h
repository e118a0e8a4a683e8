#pragma once
#include "WDrawable.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

class WMappedPicture;

// A drawable of one picture file, stretched over its rectangle. Its
// content space is the picture's natural size. The symbol's parts are
// pictures; the document model builds its pictures in text on it.
class WGraphic : public WDrawable
{
    Q_OBJECT
public:
    explicit WGraphic(QObject* parent = nullptr);
    ~WGraphic() override;

    const QString& filename() const { return m_filename; }
    // Stores the file and damages the picture when the file changes.
    void setFilename(const QString& path);
    QSize originalGraphicSize() const;
    QColor backgroundColor() const { return m_background; }
    // The picture's white is shown in this colour.
    void setBackgroundColor(const QColor& colour);

    // Recolouring: each pair maps a colour of the picture to another, in
    // list order, a later mapping of a colour replacing an earlier one.
    using ColorPair = QPair<QColor, QColor>;
    const QList<ColorPair>& colorPairs() const { return m_colorPairs; }
    // Black outlines are drawn in this colour.
    void setLineColor(const QColor& colour);
    QColor lineColor() const { return m_lineColor; }
    // Skin colours of people in the picture: 0 (the picture's own) to 5.
    void setSkinTone(int tone);
    int skinTone() const { return m_skinTone; }
    // Replaces the pairs of the colours the list maps, then appends it.
    void setColorList(const QList<ColorPair>& pairs);
    // The picture at its natural size as recorded drawing commands, with
    // the pairs applied (kept until the file or the pairs change); null
    // when the picture cannot be drawn.
    WMappedPicture* mappedPicture();

    // Pictures named by a web address are fetched only from the symbol
    // server configured here, and only over https; an empty server (the
    // default) allows none.
    static void setSymbolServer(const QString& httpsBase);
    static QString symbolServer();
    static bool remoteAddressAllowed(const QString& address);
    // A stored address that was refused: kept to be saved again unchanged.
    QString refusedAddress() const { return m_refused; }

    QSize contentsSize() const override;
    void drawContents(QPainter& painter) override;
    // The file and its colours: equal graphics at equal sizes share their
    // painted picture.
    QByteArray sharedBufferLook() const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    // A picture has no children: nothing nested in its saved form is made.
    void saveChildren(WXmlSerializer&) const override {}
    bool loadChildren(WXmlSerializer&) override { return true; }
    WDrawable* createOneOf(QObject* parent) const override { return new WGraphic(parent); }

protected:
    void copyContents(const WDrawable* source) override;

private:
    void replacePair(const ColorPair& pair);
    void dropMappedPicture();
    // White's colour on the desktop the graphic lies on (an empty pair off
    // any desktop).
    ColorPair paperPair() const;

    QString m_filename;
    QColor m_background;
    mutable QSize m_size;
    int m_skinTone = 0;
    QColor m_lineColor = QColor(0, 0, 0);
    QList<ColorPair> m_colorPairs;
    QString m_refused;
    // The last paint found no picture to draw (the file not read yet).
    bool m_drawFailed = false;
    // The recoloured recording of the picture, made at the first paint
    // after the file or the pairs changed.
    std::unique_ptr<WMappedPicture> m_mapped;
};
