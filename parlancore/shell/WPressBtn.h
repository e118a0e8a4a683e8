#pragma once
#include <QAbstractButton>
#include <QPixmap>
#include <QString>

// A push button drawn from named pictures of the icon provider: a
// foreground picture (with a greyed "g_" variant when disabled) over a
// background picture (with a pressed "p_" variant), or, when the icon
// provider draws no backgrounds, a flat face with a two-pixel bevel.
class WPressBtn : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QString pixmapFile READ pixmapFile WRITE setPixmapFile)
    Q_PROPERTY(QString backgroundPixmapFile READ backgroundPixmapFile WRITE setBackgroundPixmapFile)
public:
    WPressBtn(QWidget* parent, const QString& name);
    ~WPressBtn() override;

    virtual QString pixmapFile() const { return m_pixmapFile; }
    virtual QString backgroundPixmapFile() const { return m_backgroundPixmapFile; }
    virtual QString name() const { return m_name; }
    virtual void setName(const QString& name);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hovered() const { return m_hover; }

public slots:
    virtual void setPixmapFile(const QString& file);
    virtual void setBackgroundPixmapFile(const QString& file);
    // Loads both pictures again (the icon scheme or size changed).
    virtual void reloadPixmaps();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hover = false;
    QString m_name;
    QPixmap m_background;
    QPixmap m_pressedBackground;
    QPixmap m_pixmap;
    QPixmap m_disabledPixmap;
    QString m_pixmapFile;
    QString m_backgroundPixmapFile;
};
