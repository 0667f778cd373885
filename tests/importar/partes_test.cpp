// The import's parts that need no server: template columns, the sheet's data rows, the
// marking styles, the grid's colours and the notices handed from the worker.
#include "importar/buzon.h"
#include "importar/hojadatos.h"
#include "importar/marcas.h"
#include "importar/modelohoja.h"
#include "importar/plantilla.h"

#include <QBrush>
#include <QFont>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <thread>

/// Readable QString values in the failures of GoogleTest.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace orva::importar {
namespace {

using platform::workbook::CellValue;

// Builds a text cell, the kind of value the sheet holds for the voter key in column A.
CellValue Texto(const QString& texto) {
    CellValue v;
    v.type = CellValue::Type::Text;
    v.text = texto;
    return v;
}

// Indices are zero-based, so the constant at 26 maps to "AA" and the one at 28 maps to "AC".
TEST(Plantilla, ColumnLettersAndCells) {
    const std::vector<std::pair<int, QString>> casos = {
        {0, "A"}, {kLocalidad, "P"}, {25, "Z"}, {kCodigoPostal, "AA"}, {kEstado, "AC"}};
    for (const auto& [columna, letras] : casos)
        EXPECT_EQ(LetraColumna(columna), letras) << columna;
    // The row number passes into the cell name unchanged.
    EXPECT_EQ(Celda(kMunicipio, 7), "AB7");
}

TEST(Plantilla, RequiredAndNumericColumns) {
    std::vector<QString> requeridas;
    for (int c : ColumnasRequeridas())
        requeridas.push_back(LetraColumna(c));
    EXPECT_EQ(requeridas,
              (std::vector<QString>{"B", "D", "J", "P", "Q", "S", "W", "Y", "AA", "AB"}));
    std::vector<QString> numericas;
    for (int c : ColumnasNumericas())
        numericas.push_back(LetraColumna(c));
    EXPECT_EQ(numericas, (std::vector<QString>{"B", "C", "I"}));
    // The voter key is trimmed and uppercased.
    EXPECT_EQ(ClaveElector(" abc123 "), "ABC123");
}

// Values go into rows from 1 upward, and the count includes the header row. A blank or
// whitespace-only key ends the data, so later keys such as "X3" are not counted. An empty column
// counts 0.
TEST(HojaDatos, DataRowsEndAtTheFirstBlankVoterKey) {
    struct Caso {
        std::vector<QString> columnaA;
        int filas;
    };
    const std::vector<Caso> casos = {
        {{}, 0},
        {{"CLAVE"}, 1},
        {{"CLAVE", "X1", "X2"}, 3},
        {{"CLAVE", "X1", "  ", "X3"}, 2},
        {{"CLAVE", "", "X2"}, 1},
    };
    for (const Caso& caso : casos) {
        // Two extra rows leave blank rows past the last value.
        HojaDatos hoja(static_cast<int>(caso.columnaA.size()) + 2, kColumnasPlantilla);
        for (std::size_t i = 0; i < caso.columnaA.size(); ++i)
            if (!caso.columnaA[i].isEmpty())
                hoja.ponerValor(static_cast<int>(i) + 1, 0, Texto(caso.columnaA[i]));
        EXPECT_EQ(hoja.ContarColumnaA(), caso.filas);
    }
    // Reads past the last row or column return an empty value instead of failing.
    HojaDatos hoja(2, 3);
    EXPECT_TRUE(hoja.valor(0, 0).isEmpty());
    EXPECT_TRUE(hoja.valor(3, 0).isEmpty());
    EXPECT_TRUE(hoja.valor(1, 3).isEmpty());
}

// Kinds 2 and 5 give the same style: black text on fill index 6, yellow.
TEST(Marcas, StylesByKind) {
    struct Caso {
        int tipo;
        QColor fuente;
        int indice;
        QColor relleno;
    };
    const std::vector<Caso> casos = {
        {1, Qt::black, 2, QColor(255, 255, 255)}, {2, Qt::black, 6, QColor(255, 255, 0)},
        {3, Qt::white, 3, QColor(255, 0, 0)},     {4, Qt::white, 5, QColor(0, 0, 255)},
        {5, Qt::black, 6, QColor(255, 255, 0)},
    };
    for (const Caso& caso : casos) {
        const EstiloMarca estilo = EstiloDeMarca(caso.tipo);
        EXPECT_EQ(estilo.fuente, caso.fuente) << caso.tipo;
        EXPECT_EQ(estilo.indiceRelleno, caso.indice) << caso.tipo;
        EXPECT_EQ(estilo.relleno, caso.relleno) << caso.tipo;
    }
}

TEST(ModeloHoja, ShowsTheSheetWithMarkedCellsInTheirColours) {
    auto hoja = std::make_shared<HojaDatos>(3, kColumnasPlantilla);
    hoja->ponerValor(2, kLocalidad, Texto("CENTRO"));
    ModeloHoja modelo;
    modelo.ponerHoja(hoja);
    EXPECT_EQ(modelo.rowCount(), 3);
    EXPECT_EQ(modelo.columnCount(), kColumnasPlantilla);
    EXPECT_EQ(modelo.headerData(kCodigoPostal, Qt::Horizontal, Qt::DisplayRole), "AA");
    // Model row r shows sheet row r + 1. The value put at sheet row 2 appears at model row 1,
    // whose vertical header reads 2.
    EXPECT_EQ(modelo.headerData(1, Qt::Vertical, Qt::DisplayRole), 2);
    const QModelIndex localidad = modelo.index(1, kLocalidad);
    EXPECT_EQ(modelo.data(localidad, Qt::DisplayRole), "CENTRO");
    EXPECT_FALSE(modelo.data(localidad, Qt::BackgroundRole).isValid());

    // Marks use sheet rows, so the mark at row 2 colours model index (1, kLocalidad), and marca(2,
    // …) reads it back.
    modelo.marcar({2, kLocalidad, 2});
    EXPECT_EQ(modelo.data(localidad, Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 255, 0));
    EXPECT_EQ(modelo.data(localidad, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::black));
    EXPECT_EQ(modelo.data(localidad, Qt::FontRole).value<QFont>().family(), "Arial");
    EXPECT_EQ(modelo.marca(2, kLocalidad), 2);
    EXPECT_EQ(modelo.marca(2, kZona), 0);

    // Setting a sheet clears the marks left from before.
    modelo.ponerHoja(hoja); // another import starts unmarked
    EXPECT_EQ(modelo.marcas(), 0);
}

TEST(BuzonAvisos, DeliversTheWorkersNoticesInOrder) {
    BuzonAvisos buzon;
    QPlainTextEdit memo;
    memo.setPlainText("anterior");
    ModeloHoja modelo;
    modelo.ponerHoja(std::make_shared<HojaDatos>(4, kColumnasPlantilla));
    // The worker gets its own copy of the notice handle and only queues notices. The widgets are
    // touched only by entregar on this thread.
    std::thread trabajador([avisos = buzon.avisos()] {
        avisos.agregarMemo("1 primera pasada");
        // The clear removes both the memo's earlier "anterior" and the first pass line, so only
        // the later two lines remain.
        avisos.limpiarMemo();
        avisos.agregarMemo("1 X Asignado");
        avisos.marcar({3, kZona, 2});
        avisos.agregarMemo("2 Y Asignado");
    });
    trabajador.join();
    buzon.entregar(memo, modelo);
    EXPECT_EQ(memo.toPlainText(), "1 X Asignado\n2 Y Asignado");
    EXPECT_EQ(modelo.marca(3, kZona), 2);
    // A second delivery finds the queue empty and changes nothing.
    buzon.entregar(memo, modelo); // nothing more
    EXPECT_EQ(memo.toPlainText(), "1 X Asignado\n2 Y Asignado");
}

} // namespace
} // namespace orva::importar
