#pragma once
#include "WDrawable.h"

#include <QColor>
#include <QString>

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

    QSize contentsSize() const override;
    void drawContents(QPainter& painter) override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WGraphic(parent); }

protected:
    void copyContents(const WDrawable* source) override;

private:
    QString m_filename;
    QColor m_background;
    mutable QSize m_size;
};
