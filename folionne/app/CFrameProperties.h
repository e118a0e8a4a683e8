#pragma once
#include <QDialog>

class CFrameAppearance;

// "Establecer Formato del Marco": the frame format page alone, for the
// selected frames ("Marcos e Imágenes" / "Formato...").
class CFrameProperties : public QDialog
{
    Q_OBJECT
public:
    explicit CFrameProperties(QWidget* parent = nullptr);
    CFrameAppearance* Page() const { return m_pPage; }

private:
    CFrameAppearance* m_pPage;
};
