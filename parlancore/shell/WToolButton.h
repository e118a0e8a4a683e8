#pragma once
#include <QString>
#include <QToolButton>

#include <memory>

class QImage;
class QPainter;
class QSvgRenderer;

// The library's push button for launchers, selection bars and previews.
// Over the standard tool-button look it paints, by display mode, a colour
// swatch (2) or a text with a picture (4); mode 1 and any other paint
// nothing more. Pictures come from raster files, SVG files, metafiles
// (turned into SVG), Qt images or SVG renderers. The text may shrink until
// it fits and wrap at word boundaries.
class WToolButton : public QToolButton
{
    Q_OBJECT
public:
    enum DisplayMode { PlainMode = 1, ColorMode = 2, TextAndPictureMode = 4 };
    static const int SPACING = 5;

    explicit WToolButton(QWidget* parent = nullptr);
    WToolButton(int displayMode, const QString& name, const QString& imageFile, QWidget* parent = nullptr);
    WToolButton(int displayMode, const QString& name, const QImage& image, QWidget* parent = nullptr);
    WToolButton(int displayMode, const QString& name, QSvgRenderer* renderer, QWidget* parent = nullptr);
    ~WToolButton() override;

    int displayMode() const { return m_displayMode; }
    void setDisplayMode(int mode) { m_displayMode = mode; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString imageFile() const { return m_imageFile; }
    const QImage* image() const { return m_image.get(); }
    const QSvgRenderer* SVGFile() const { return m_svgRenderer.get(); }
    int spacing() const { return m_spacing; }
    void setSpacing(int spacing) { m_spacing = spacing; }
    bool textScaling() const { return m_textScaling; }
    void setTextScaling(bool on) { m_textScaling = on; }
    bool textWrap() const { return m_textWrap; }
    void setTextWrap(bool on) { m_textWrap = on; }

    // "svg", "emf" and "wmf" files become a vector picture, any other file
    // a raster picture; false when nothing could be read.
    bool setImage(const QString& filePath);
    const QImage* setImageFile(const QString& filePath);
    const QSvgRenderer* setSVGFile(const QString& filePath);
    const QImage* setImage(const QImage& image);
    // The renderer is drawn into an image once; it is not kept.
    const QImage* setSVG(QSvgRenderer* renderer);

    // The font of the painter made smaller (never larger, never below one
    // point) until the text's single line is narrower and lower than given.
    static void textScaling(QPainter& painter, const QString& text, int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;

    void paintColor(QPainter& painter);
    void paintText(QPainter& painter, const QString& text);
    void paintImage(QPainter& painter);
    void paintSVG(QPainter& painter);
    void paintTextAndImage(QPainter& painter);
    void paintTextAndSVG(QPainter& painter);

private:
    void initialize();
    void clearPictures();
    bool pressed() const { return isDown() || isChecked(); }
    QRect innerRect() const;
    QRectF pictureRectIn(const QRectF& picture, const QRect& area) const;
    void paintTextIn(QPainter& painter, const QString& text, const QRect& area);
    void paintTextAndPicture(QPainter& painter, bool svg);

    int m_displayMode = PlainMode;
    QString m_name;
    QString m_imageFile;
    std::unique_ptr<QImage> m_image;
    std::unique_ptr<QSvgRenderer> m_svgRenderer;
    int m_spacing = SPACING;
    bool m_textScaling = false;
    bool m_textWrap = false;
};
