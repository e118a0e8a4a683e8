#pragma once
#include "WCml.h"
#include "WDialogBase.h"

class QGroupBox;
class QRadioButton;
class WApplyToWidget;

// Which qualifier pictures to switch on or off (plurals, tenses,
// comparatives and superlatives, and up to two extras that depend on the
// document's language), each left as it is unless the user says otherwise,
// and where the change applies. The dialog only collects the choice; the
// caller applies it.
class WQualifierSettings : public WDialogBase
{
    Q_OBJECT
public:
    explicit WQualifierSettings(QWidget* parent = nullptr);
    ~WQualifierSettings() override;

    // Decides which extra groups show and how they are labelled; set
    // before showing.
    WCml::Language language = WCml::English_UK;

    // Each puts its group back to "Leave as currently set".
    void setShowPlurals();
    void setShowTense();
    void setShowErEst();
    void setQuals1();
    void setQuals2();

    // Bit flags the caller adds into one word: on, off (0) or leave.
    int showPlurals() const;  // 1, 0, 2
    int showTense() const;    // 8, 4, 16
    int showErEst() const;    // 64, 32, 128
    int showQuals1() const;   // 1024, 256, 2048
    int showQuals2() const;   // 8192, 4096, 16384

    bool mainDocSelected() const;
    bool northStageSelected() const;
    bool southStageSelected() const;
    bool eastStageSelected() const;
    bool westStageSelected() const;

    WApplyToWidget* applyToWidget() const { return m_applyTo; }
    QGroupBox* extraGroup(int which) const { return which == 1 ? m_extra1 : m_extra2; }
    // The radio buttons of a group (0 plurals, 1 tenses, 2 comparatives,
    // 3 extra 1, 4 extra 2): 0 on, 1 off, 2 leave.
    QRadioButton* radio(int group, int choice) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Row
    {
        QRadioButton* on = nullptr;
        QRadioButton* off = nullptr;
        QRadioButton* leave = nullptr;
    };
    void leave(const Row& row);
    int answer(const Row& row, int on, int off, int leave) const;
    void setExtra(QGroupBox* group, const Row& row, const QString& title, const QString& off, const QString& on);

    Row m_rows[5];
    QGroupBox* m_extra1 = nullptr;
    QGroupBox* m_extra2 = nullptr;
    WApplyToWidget* m_applyTo = nullptr;
};
