/*
 * Holds the program's commands as two fixed tables of rows, one for when a document is open and
 * one for when none is. A row gives the command number, its menu path, its text and its key, and
 * the path is split at "|" when a menu is built from it. Both tables are built on first use and
 * handed out by const reference, so callers share one copy. Looking a command up by number goes
 * through the document table, which also carries every number of the shorter one.
 */
#include "CCommandTable.h"

namespace {

// Gives the braces in the tables a type to convert to: each inner {number, path, text, key}
// becomes an SCommandItem, its fields filled in the order they are declared. Changing the field
// order in the struct would therefore shift the columns of every row.
QList<SCommandItem> commandList(std::initializer_list<SCommandItem> items)
{
    return QList<SCommandItem>(items);
}

// The top menu names are macros and not constants because the rows rely on adjacent string
// literals being joined: V "|&Zoom" becomes "Ver|&Zoom", which menuPath() splits into "Ver" and
// "&Zoom". The namespace around them does not limit macros, so these one-letter names stay in
// force until the #undef lines below the tables; code placed in between must not use them as
// identifiers.
#define A "&Archivo"
#define W "Lista de Palabras"
#define E "Editar"
#define V "Ver"
#define T "Texto"
#define F "Marcos e Imágenes"
#define S "Escuchar"

} // namespace

const QList<SCommandItem>& CCommandTable::DocumentMenu()
{
    // Built once, on the first call, and kept until the program ends, so references to the list
    // and the pointers Find() returns stay good. Row order matters: it is the order of the menu,
    // and rows of one submenu stand together, such as the three under "&Archivo|&Transferir a
    // compartidos". Rows with an empty path give a key to a command that has no menu item; they
    // come last. The accented texts are converted to QString as UTF-8, so the source must be saved
    // in that encoding.
    static const QList<SCommandItem> items = commandList({
        {57600, A, "Nuevo", "Ctrl+N"},
        {57601, A, "Abrir...", "Ctrl+O"},
        {32941, A, "Abrir &en compartidos...", ""},
        {57602, A, "Cerrar", ""},
        {57603, A, "Guardar", "Ctrl+S"},
        {57604, A, "Guardar Como...", ""},
        {32942, A, "Guardar e&n compartidos como...", ""},
        {32943, A "|&Transferir a compartidos", "&Documento", ""},
        {32944, A "|&Transferir a compartidos", "&Lista de palabras", ""},
        {32947, A "|&Transferir a compartidos", "&Imagen", ""},
        {57607, A, "Imprimir...", "Ctrl+P"},
        {32937, A, "&Imprimir - inkjet", ""},
        {57606, A, "Configurar Documento...", ""},
        {57616, A, "Archivo Reciente", ""},
        {57665, A, "Salir", ""},
        {32951, W, "Re&cargar lista de palabras", ""},
        {32785, W, "Combinar Lista de palabras", ""},
        {32786, W, "Sustituir Lista de palabras", ""},
        {32788, W, "Mostrar Lista de palabras", ""},
        {32918, W, "Crear Lista de palabras vacía", ""},
        {32787, W, "Guardar cambios de lista de palabras", ""},
        {32875, W, "Recordar opciones de símbolo", ""},
        {32874, W, "Guardar opciones de símbolo", ""},
        {32923, W, "Utilizar colores de la lista de palabras", ""},
        {57643, E, "Deshacer", "Ctrl+Z"},
        {57644, E, "Rehacer", "Ctrl+Y"},
        {57635, E, "Cortar", "Ctrl+X"},
        {57634, E, "Copiar", "Ctrl+C"},
        {57637, E, "Pegar", "Ctrl+V"},
        {32842, E, "Duplicar", "Ctrl+D"},
        {32844, E, "Copiar página actual", ""},
        {32845, E, "Pegar página", ""},
        {32862, E, "Iniciar números de página en...", ""},
        {32813, V "|Diseño", "1 página", ""},
        {32814, V "|Diseño", "2 páginas", ""},
        {32815, V "|&Zoom", "Ajustar a la ventana", ""},
        {32816, V "|&Zoom", "Disminuir zoom", ""},
        {32817, V "|&Zoom", "Aumentar zoom", ""},
        {32900, V "|Botones de Barra de herramientas", "Avanzada", ""},
        {32901, V "|Botones de Barra de herramientas", "Intermedia", ""},
        {32902, V "|Botones de Barra de herramientas", "Básica", ""},
        {32903, V "|Botones de Barra de herramientas", "Elemental", ""},
        {32864, V, "Utilizar botones pequeños", ""},
        {32866, V, "Mostrar calificadores de tiempos verbales", ""},
        {32867, V, "Mostrar calificadores del plural", ""},
        {32868, V, "Texto encima", ""},
        {32962, V, "Mostrar &guías", ""},
        {32876, V, "Mostrar reglas", ""},
        {32904, V, "Mostrar zona de impresión", ""},
        {32855, V, "Mostrar paleta de metarchivo", ""},
        {32856, V, "Mostrar llamadas de texto", ""},
        {32917, V, "Modo Pizarra", ""},
        {32935, V, "Ver en color", ""},
        {32784, T, "Fuente...", ""},
        {32793, T, "Alinear a la izquierda", ""},
        {32794, T, "Centrar", ""},
        {32795, T, "Alinear a la derecha", ""},
        {32849, T, "Color de fuente", ""},
        {32857, T, "Señalar errores de ortografía", ""},
        {32858, T, "Revisar ortografía", ""},
        {32859, T, "Editar diccionario personalizado", ""},
        {32919, T, "Nuevas sugerencias", ""},
        {32792, F, "Formato...", ""},
        {32846, F "|Bloquear", "Bloquear posición", ""},
        {32847, F "|Bloquear", "Bloquear contenido", ""},
        {32877, F, "Crear una tabla...", ""},
        {32952, F, "&Editar el tamaño de una tabla...", ""},
        {32953, F "|Filas", "Insertar por encima", ""},
        {32954, F "|Filas", "Insertar por debajo", ""},
        {32955, F "|Filas", "Borrar", ""},
        {32956, F "|Columnas", "Insertar a la izquierda", ""},
        {32957, F "|Columnas", "Insertar a la derecha", ""},
        {32958, F "|Columnas", "Borrar", ""},
        {32959, F, "Combinar celdas de una tabla", ""},
        {32960, F, "Separar celdas combinadas", ""},
        {32852, F, "Ajustar contenido al marco", ""},
        {32905, F, "Ensanchar al máximo", ""},
        {32906, F, "Alargar al máximo", ""},
        {32969, F, "Borrar contenido del marco", ""},
        {32853, F, "Copiar marco a páginas...", ""},
        {32861, F "|Elementos maestros", "Crear elemento maestro", ""},
        {32908, F "|Elementos maestros", "Deshacer elemento maestro", ""},
        {32907, F, "Girar...", ""},
        {32869, S, "Escuchar después de la letra", ""},
        {32870, S, "Escuchar después de la palabra", ""},
        {32871, S, "Escuchar después de la frase", ""},
        {32924, S, "Establecer velocidad de voz", ""},
        {32949, S "|S&API4 o SAPI5", "Usar SAPI&4", ""},
        {32950, S "|S&API4 o SAPI5", "Usar SAPI&5", ""},
        {32808, "Opciones", "Preferencias de Inicio", ""},
        {32921, "Opciones", "&Page clipping", ""},
        {57650, "Ventana", "Cascada", ""},
        {57651, "Ventana", "Mosaico", ""},
        {57664, "Ayuda", "Acerca de Folionne...", ""},
        {32925, "Ayuda", "&Manual", ""},
        {32945, "Ayuda", "Localización de &ficheros", ""},
        {32946, "Ayuda", "&Información sobre compartir", ""},
        // Shortcuts without a menu item.
        {32796, "", "", "Ctrl+B"},
        {32797, "", "", "Ctrl+U"},
        {32798, "", "", "Ctrl+I"},
        {32851, "", "", "Ctrl+H"},
        {32911, "", "", "Ctrl+R"},
        {32912, "", "", "Ctrl+E"},
        {32913, "", "", "Ctrl+W"},
        {32914, "", "", "Ctrl+Q"},
        {32915, "", "", "Ctrl+G"},
        {32916, "", "", "Ctrl+F"},
        {32834, "", "", "Ctrl+T"},
        {32922, "", "", "Ctrl+M"},
        {32872, "", "", "F6"},
        {32873, "", "", "F7"},
        {32809, "", "", "F9"},
        {32854, "", "", "F10"},
        {32836, "", "", "PgUp"},
        {32837, "", "", "PgDown"},
        {32920, "", "", "Ctrl+Alt+C"},
        {32938, "", "", "Ctrl+Alt+V"},
    });
    return items;
}

const QList<SCommandItem>& CCommandTable::EmptyMenu()
{
    // The numbers repeat those of the document table, so a command keeps its number whether or not
    // a document is open. The wording is separate: the paths here are "Archivo" and "Ay&uda", not
    // "&Archivo" and "Ayuda", and 57606 has a small "d" in "documento". A change of text or key in
    // one table has to be made in the other by hand.
    static const QList<SCommandItem> items = commandList({
        {57600, "Archivo", "Nuevo", "Ctrl+N"},
        {57601, "Archivo", "Abrir...", "Ctrl+O"},
        {32941, "Archivo", "Abrir &en compartidos...", ""},
        {57606, "Archivo", "Configurar documento...", ""},
        {57616, "Archivo", "Archivo Reciente", ""},
        {57665, "Archivo", "Salir", ""},
        {57664, "Ay&uda", "&Acerca de Folionne...", ""},
    });
    return items;
}

#undef A
#undef W
#undef E
#undef V
#undef T
#undef F
#undef S

// Searches the document table from the top and returns the first row with this number, or null
// when there is none, so callers must test the result. Find(32872) gives a row with an empty menu
// and text and the key "F6". For a command in both tables the document wording comes back, even
// while no document is open.
const SCommandItem* CCommandTable::Find(int id)
{
    // The loop variable must stay a reference: the address returned has to be that of the row in
    // the static list, not of a copy that dies with the loop.
    for (const SCommandItem& item : DocumentMenu())
        if (item.id == id)
            return &item;
    return nullptr;
}
