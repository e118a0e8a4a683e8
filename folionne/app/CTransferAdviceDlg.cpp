/*
 * Shows a fixed list of advice as a column of labels with an OK button below. Texts supplies the
 * wording and IsHeading tells by position which entries are set in bold, so the two must be
 * changed together. The constructor walks the list once and makes one label for each entry.
 */
#include "CTransferAdviceDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

// Strings that follow each other without a comma join into one entry; a comma starts the next
// label. Adding, removing or moving an entry shifts the positions IsHeading knows.
QStringList CTransferAdviceDlg::Texts()
{
    return {
        QStringLiteral("Para copiar un archivo a Folionne desde otro lugar:"),
        QStringLiteral("Elija Archivo > Transferir a Compartidos > Documento. Escoja el archivo a copiar y ábralo. Podrá "
                       "elegir en qué lugar del área de archivos de Pellix Vantrel desea guardar el archivo. Cambie el "
                       "nombre del archivo si lo desea. Haga clic en Guardar"),
        QStringLiteral("Copiando un grupo de archivos desde otro lugar:"),
        QStringLiteral("Usando el Explorador de Windows, copie los archivos desde su origen (por ejemplo, una memoria USB) "
                       "en el área de archivos de Pellix Vantrel. Puede encontrar la localización en Localización de "
                       "Archivos del menú de Ayuda."),
        QStringLiteral("Para copiar una lista de palabras desde una localización externa:"),
        QStringLiteral("Desde el menú Archivo seleccione Transferir a Compartidos > Lista de palabras. Seleccione el "
                       "archivo que desea copiar. Haga clic en Abrir. De esta forma podrá guardarlo en la carpeta Lista "
                       "de Palabras de los Archivos de Vantrel."),
        QStringLiteral("Para copiar un gráfico desde una localización externa:"),
        QStringLiteral("Nota: Esto permite transferir gráficos al área Compartida para usar con otros productos de "
                       "Vantrel. Para usar esta opción se necesita que tenga las Imágenes B establecidas como Imágenes "
                       "Compartidas."),
        QStringLiteral("Desde el menú Archivo seleccione Transferir a Compartidos > Gráfico. Seleccione el archivo que "
                       "desea copiar. Haga clic en Abrir. De esta forma podrá guardarlo en la carpeta Imágenes de los "
                       "Archivos de Vantrel."),
        QStringLiteral("Utilizando una lista de palabras de Marquetry:"),
        QStringLiteral("Transfiera el archivo desde la carpeta Lista de Palabras dentro de MQY2000Work a la carpeta de "
                       "lista de palabras de Vantrel. De esta forma estará disponible para su uso en los programas de "
                       "Vantrel."),
    };
}

// The headings do not simply alternate with the explanations: the one at 6 is followed by two
// texts, 7 and 8, so the next heading is 9. An index outside the list is no heading.
bool CTransferAdviceDlg::IsHeading(int index)
{
    // The texts that open each piece of advice; the others explain.
    return index == 0 || index == 2 || index == 4 || index == 6 || index == 9;
}

CTransferAdviceDlg::CTransferAdviceDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Advice on transferring files"));
    auto* layout = new QVBoxLayout(this);
    const QStringList texts = Texts();
    for (int i = 0; i < texts.size(); ++i) {
        // The label needs no parent here, since adding it to the dialog's layout gives it one, and
        // the dialog then deletes it.
        auto* label = new QLabel(texts.at(i));
        label->setWordWrap(true);
        if (IsHeading(i)) {
            // The label's own font is copied and only its weight changed, so headings keep the
            // face and size of the other texts.
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
        }
        layout->addWidget(label);
    }
    // The program's own English "OK", whatever language Qt's buttons speak.
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    layout->addWidget(buttons);
    // The accept role makes the box report accepted when OK is pressed, which closes the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Only the width is chosen. The height is the layout's hint, so this has to come after the
    // labels and the button are in place.
    resize(600, sizeHint().height());
}

#include "moc_CTransferAdviceDlg.cpp"
