#pragma once
#include <QWidget>

class CFolionneApp;
class QToolButton;

// The grouping bar, on the left in design mode. "Grupo": group frames
// (with two or more frames selected one press groups them; otherwise the
// first press starts picking frames on the page, each click adding one,
// and the second press groups those picked) and take a frame out of its
// group. "Organizar": the selected frame to the front, one step forward,
// one step back, to the back of the frames of its page.
class CGroupingBar : public QWidget
{
    Q_OBJECT
public:
    explicit CGroupingBar(CFolionneApp& app, QWidget* parent = nullptr);
    ~CGroupingBar() override;

    QToolButton* Button(int id) const;
    // -1 no grouping under way, 0 frames being picked.
    int GroupState() const { return m_nGroupState; }

    void OnGroup();
    void OnUngroup();
    // One of the view's drawing-order requests (3 to the back, 4 one step
    // back, 5 to the front, 6 one step forward).
    void OnArrange(int request);
    // Picking ends without grouping (a change of mode).
    void EndGrouping();
    void UpdateButtons();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* addButton(int id, const QString& picture, const QString& tip);
    void watchPage(bool on);

    CFolionneApp& m_app;
    QList<QToolButton*> m_buttons;
    int m_nGroupState = -1;
    QWidget* m_pWatched = nullptr;
};
