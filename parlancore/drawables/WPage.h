#pragma once
#include "WSolidColor.h"

// One sheet of paper of a desktop: a solid colour of the paper size with
// margins. The text body that shows the page's share of the document is
// the document model's and is placed inside the margins.
class WPage : public WSolidColor
{
    Q_OBJECT
    Q_PROPERTY(QSize paperSize READ paperSize WRITE setPaperSize)
    Q_PROPERTY(int leftMargin READ leftMargin WRITE setLeftMargin)
    Q_PROPERTY(int topMargin READ topMargin WRITE setTopMargin)
    Q_PROPERTY(int rightMargin READ rightMargin WRITE setRightMargin)
    Q_PROPERTY(int bottomMargin READ bottomMargin WRITE setBottomMargin)
public:
    explicit WPage(QObject* parent = nullptr);
    WPage(const QSize& paperSize, const QColor& colour, const QRect& margins, QObject* parent);
    ~WPage() override;

    QSize paperSize() const { return m_paperSize; }
    int leftMargin() const { return m_left; }
    int topMargin() const { return m_top; }
    int rightMargin() const { return m_right; }
    int bottomMargin() const { return m_bottom; }
    // The rectangle inside the margins, in content coordinates.
    QRect marginRect() const;

    QSize contentsSize() const override;
    void printContents(QPainter& painter) override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    bool willAcceptDrop(const QString& className, const QString& data) const override;
    // A drop anywhere on the page goes into its text: to the first shown
    // paragraph that reaches below the top of the drop, or the last.
    void acceptDrop(QString xmlObject, const QRect& localGeometry, int pasteFlags = 0) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WPage(parent); }

public slots:
    void setPaperSize(const QSize& size);
    void setLeftMargin(int m);
    void setTopMargin(int m);
    void setRightMargin(int m);
    void setBottomMargin(int m);
    void setMargins(const QRect& margins);

protected:
    void copyContents(const WDrawable* source) override;
    // The text body on the page takes the room inside the new margins.
    virtual void marginsChanged();

private:
    QSize m_paperSize = QSize(-1, -1);
    int m_left = 0;
    int m_top = 0;
    int m_right = -1;
    int m_bottom = -1;
};
