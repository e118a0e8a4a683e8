#pragma once
#include "WDrawable.h"
#include "WTextFormattingInfo.h"

#include <QFont>
#include <QString>

// One run of a picword's text in one font. Its content space is its text
// measured in a font whose pixel size is the run's size (logical units),
// so a run of size 1000 is about 1000 high in content units; the picword
// scales it into its geometry.
class WText : public WDrawable
{
    Q_OBJECT
public:
    explicit WText(QObject* parent = nullptr);
    WText(QObject* parent, const QString& face, int size, int weight, bool italic, bool underline,
          const QColor& colour, bool shadow);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    int length() const { return int(m_text.size()); }
    void setFont(const QString& face, int size, const QColor& colour, int weight, bool italic, bool underline,
                 bool shadow);
    // Remakes the font and its measures from the run's settings.
    void createFont();
    WTextFormattingInfo getFormatting() const { return m_format; }
    virtual void setFormatting(const WTextFormattingInfo& format);
    // Same size, weight, styles, shadow, face (any case) and colour.
    bool fontSame(const WText* other) const;
    // The font it is drawn and measured in (runs in equal settings share one).
    const QFont& font() const { return m_font; }

    int textSize() const { return m_format.size; }
    QString face() const { return m_format.face; }
    bool fontUnderline() const { return m_format.underline; }
    int fontAscent() const { return m_ascent; }
    int fontDescent() const { return m_descent; }
    int fontHeight() const { return m_height; }

    QSize contentsSize() const override;
    // Without the trailing white space.
    QSize contentsSizeLessSpace() const;
    // Width of the text trimmed at both ends.
    int widthSpecial() const;
    void setTextIndentHang(int indent);
    int textIndentHang() const { return m_indentHang; }
    // Room before the text where the run draws its paragraph's bullet (the
    // first run of a bulleted paragraph's first word); 0 for none.
    void setBulletHang(int hang);
    int bulletHang() const { return m_bulletHang; }
    void setSpellError(bool on);
    bool spellError() const { return m_spellError; }
    // The character under a point in content coordinates: the boundary
    // nearest to it, 0 .. length.
    int getIndexFromPos(const QPoint& point) const;
    // Content x of the boundary before a character.
    int xOfIndex(int index) const;
    void copyContentsPublic(const WText* source) { copyContents(source); }

    void drawContents(QPainter& painter) override;
    // The text, its font, colour and indents, and its spelling mark and
    // highlight as they are painted now: runs that say the same word the
    // same way at the same place within a pixel share one buffer.
    QByteArray sharedBufferLook() const override;
    WDrawable* createOneOf(QObject* parent) const override { return new WText(parent); }
    // Runs are made again from the text and its formatting, never saved.
    void saveData(WXmlSerializer&) const override {}
    void saveChildren(WXmlSerializer&) const override {}

protected:
    void copyContents(const WDrawable* source) override;

private:
    void measure();
    // Whether the spelling mark is drawn on that painter: the run is
    // marked, its word's error is to be shown, the user shows spelling
    // errors, nothing is being printed, and the word is not on a stage in
    // use.
    bool spellMarkShown(bool printing) const;

    QString m_text;
    WTextFormattingInfo m_format;
    QFont m_font;
    int m_ascent = 0;
    int m_descent = 0;
    int m_height = 0;
    int m_width = 0;
    int m_widthLessSpace = 0;
    int m_indentHang = 0;
    int m_bulletHang = 0;
    bool m_spellError = false;
};
