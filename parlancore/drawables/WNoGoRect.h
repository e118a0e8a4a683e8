#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>

class WDrawable;
class WParagraph;

// What a text region keeps for each drawable its text must flow around:
// the area to avoid, the obstacle, and where the text layout met it. Not a
// drawable; the region rebuilds its list at each rewrap.
class WNoGoRect : public QObject
{
    Q_OBJECT
public:
    explicit WNoGoRect(QObject* parent = nullptr);
    ~WNoGoRect() override;

    int paraIndex() const { return m_paraIndex; }
    void setParaIndex(int index) { m_paraIndex = index; }
    WParagraph* paragraph() const { return m_paragraph; }
    void setParagraph(WParagraph* paragraph) { m_paragraph = paragraph; }
    // Null once the obstacle is gone.
    WDrawable* drawable() const;
    void setDrawable(WDrawable* drawable);
    QRect rect() const { return m_rect; }
    void setRect(const QRect& rect) { m_rect = rect; }
    int paraOffset() const { return m_paraOffset; }
    void setParaOffset(int offset) { m_paraOffset = offset; }

private:
    int m_paraIndex = -1;
    WParagraph* m_paragraph = nullptr;
    QPointer<QObject> m_drawable;
    QRect m_rect;
    int m_paraOffset = 0;
};
