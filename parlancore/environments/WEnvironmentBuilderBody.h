#pragma once
#include <QPointer>
#include <QWidget>

class QFrame;
class QToolButton;
class WAbstractStackable;
class WEnvironment;
class WEnvironmentBuilderListView;
class WEnvironmentBuilderToolbox;

// The content of the builder panel: the list of the current environment's
// grids and trays, a link tool button and a toolbox that folds out below.
class WEnvironmentBuilderBody : public QWidget
{
    Q_OBJECT
public:
    explicit WEnvironmentBuilderBody(QWidget* parent = nullptr);
    ~WEnvironmentBuilderBody() override;

    // The stackable of the list item under a point of the body.
    WAbstractStackable* getStackableAtPoint(const QPoint& point) const;
    WEnvironmentBuilderListView* listView() const;
    WEnvironmentBuilderToolbox* toolbox() const;
    QToolButton* linkToolButton() const { return m_linkToolButton; }
    QToolButton* toolboxButton() const { return m_toolboxButton; }
    QFrame* toolboxFrame() const { return m_toolboxFrame; }

public slots:
    void setCurrentEnvironment(WEnvironment* environment);

protected slots:
    void currentEnvironmentDestroyed();
    void updateButtonText();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<WEnvironmentBuilderListView> m_listView;
    QPointer<WEnvironmentBuilderToolbox> m_toolbox;
    QToolButton* m_linkToolButton;
    QToolButton* m_toolboxButton;
    QFrame* m_toolboxFrame;
};
