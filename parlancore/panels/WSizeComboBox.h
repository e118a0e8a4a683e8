#pragma once
#include <QComboBox>
#include <QPointer>
#include <QSet>

#include <memory>
#include <vector>

class QKeyEvent;
class WEnvironment;

// The base of the tool bars' size boxes: editable, without context menu.
// Its own currentIndexChanged(QString) says which size the user chose; it
// is emitted only when a size is to be applied.
//
// The box takes the keyboard only from a click on it, never by itself (not
// when it is shown, not when a dialog closes, not from Tab): with the keys
// in the box, the words typed next would be lost and an arrow key would
// step the selected words' size. Once a size is applied, or Escape is
// pressed, the keys go back to where they were before the click.
class WSizeComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit WSizeComboBox(QWidget* parent = nullptr);
    ~WSizeComboBox() override;

public slots:
    void activateEdit();
    void matchWidgetFontToIconSize(const QSize& iconSize);
    void updateActions(WEnvironment* environment);
    // Return, or the keys leaving the box: a typed size is applied once;
    // Return also hands the keys back.
    void addNewEntry();
    // A size picked from the list.
    void selectedItem(const QString& text);

signals:
    void currentIndexChanged(const QString& text);

protected:
    // Says the size is to be applied (unless quiet); true when the box
    // lists it.
    bool updateEntry(const QString& text, bool quiet);
    virtual bool lists(const QString& text) const = 0;
    // The text cursor back where it was, so typing goes on there.
    void putCursorBack();

    // The keys back to the widget that had them before the box took them
    // (nowhere in the box when that one has gone).
    void giveKeysBack();
    // A typed size the box has just applied: the pick the combo box itself
    // makes of the same text from its list (when it is listed) must not
    // apply it a second time. Call when a typed size was applied; ask with
    // the text of each pick.
    void typedSizeApplied(const QString& text);
    bool isTheTypedSize(const QString& text) const;

    // Shows the size at the cursor, without applying it; while the box has
    // the keys, only once they have left it.
    void showSize(const QString& text);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dropTypedText();
    bool holds(const QWidget* widget) const;
    // A key the window system sent to the list after it closed goes to the
    // widget that has the keys now; true when it was passed on.
    bool passedOnFromClosedList(QObject* watched, QEvent* event);
    void passOnHeldKeys();
    void keysMoved(QWidget* from, QWidget* to);

    QPointer<QWidget> m_keysBefore;
    QString m_shownBefore;
    QString m_typedApplied;
    QString m_sizeWhenKeysLeave;
    QSet<int> m_pressesPassedOn;
    int m_pickingKey = 0;
    // From a pick in the list until the size it asked for is applied.
    bool m_pickPending = false;
    struct HeldKey
    {
        QPointer<QWidget> to;
        std::unique_ptr<QKeyEvent> event;
    };
    std::vector<HeldKey> m_heldKeys;
};
