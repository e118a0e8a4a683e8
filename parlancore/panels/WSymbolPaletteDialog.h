#pragma once
#include "WDialogBase.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <memory>

class QFrame;
class QPicture;
class QSignalMapper;
class QtColorPicker;
class WMappedPicture;
class WPicword;

// Recolours the picture of one word's symbol: every colour the picture
// uses gets a colour button, and choosing another colour on a button shows
// the picture with it at once. The dialog works on a copy, so Cancel
// leaves the symbol as it was; after OK the caller reads the pairs of
// (picture colour, replacement) and applies them.
class WSymbolPaletteDialog : public WDialogBase
{
    Q_OBJECT
public:
    using ColourPair = QPair<QColor, QColor>;

    static constexpr int rows = 8;
    static constexpr int columns = 7;

    WSymbolPaletteDialog(WPicword* picword, QWidget* parent = nullptr);
    ~WSymbolPaletteDialog() override;

    // Whether the word's first symbol has a picture to recolour; the
    // caller shows the dialog only then.
    bool hasValidGraphic() const { return m_picture != nullptr; }
    // At most one pair per picture colour, none for a colour set back to
    // its own.
    const QList<ColourPair>& colourPairs() const { return m_pairs; }

    // The buttons, row by row; those beyond the picture's colours are
    // hidden and disabled.
    const QList<QtColorPicker*>& pickers() const { return m_pickers; }
    // Where the picture was last drawn, in the dialog's coordinates.
    QRect previewRect() const { return m_previewRect; }
    // The picture with the replacements chosen so far.
    QPicture recolouredPicture() const;

public slots:
    // A colour the user added on one button is offered by all of them.
    void updateColours(const QColor& newColour);
    void modifyColour(int colourModified);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The preview's rectangle within the frame, keeping the picture's
    // shape, 10 pixels inside it on every side.
    QRect fitPreview() const;

    QList<QtColorPicker*> m_pickers;
    QPointer<WPicword> m_picword;
    std::unique_ptr<WMappedPicture> m_picture;
    QPointer<QSignalMapper> m_mapper;
    QFrame* m_previewFrame = nullptr;
    QFrame* m_colourGridFrame = nullptr;
    // The picture's natural size, the frame of its recording.
    QSize m_size;
    QRect m_previewRect;
    QList<ColourPair> m_pairs;
};
