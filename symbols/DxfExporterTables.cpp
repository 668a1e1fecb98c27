// The drawing's header, tables and blocks, which every entity refers to.
#include "symbols/DxfExporter.h"

#include "symbols/DxfSymbol.h"

#include <dl_dxf.h>

// Block names are assigned before anything is written, because the block records and the BLOCK
// section below both take names from blockNameOf, and each record's name must match its block's
// name.
void DxfExporter::writeHeaderTablesAndBlocks(DL_WriterA& dw, DL_Dxf& dxf, const std::vector<DxfSymbol*>& symbols)
{
    assignBlockNames(symbols);
    dxf.writeHeader(dw);
    dw.sectionEnd();

    dw.sectionTables();
    dxf.writeVPort(dw);

    // The count given to each table matches the entries written into it: three linetypes here,
    // three layers and one style below.
    dw.tableLinetypes(3);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "BYBLOCK", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "BYLAYER", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    dw.tableEnd();

    // These members are set here rather than at construction, so everything that uses them, the
    // symbol blocks below and the inserts and walls written later, must be written after this
    // function.
    lineType = "BYBLOCK";
    wallLayer = "mainlayer";
    objectLayer = "objLayer";

    const DL_Attributes layerAttributes("", 250, 100, "CONTINUOUS", 1.0);
    dw.tableLayers(3);
    for (const char* name : {"0", "mainlayer", "objLayer"})
        dxf.writeLayer(dw, DL_LayerData(name, 0, false), layerAttributes);
    dw.tableEnd();

    // Any other spelling leaves dxflib's standard style handle unset for the dimension style.
    dw.tableStyle(1);
    dxf.writeStyle(dw, DL_StyleData("Standard", 0, 2.5, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw.tableEnd();

    dxf.writeView(dw);
    dxf.writeUcs(dw);

    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();

    dxf.writeDimStyle(dw, 1.0, 1.0, 1.0, 1.0, 1.0);

    // The block records start with the default entries and add one per symbol, in the same order
    // as the blocks written in the BLOCK section.
    dxf.writeBlockRecord(dw);
    for (DxfSymbol* symbol : symbols)
        dxf.writeBlockRecord(dw, blockNameOf(symbol));
    dw.tableEnd();
    dw.sectionEnd();

    dw.sectionBlocks();
    // The three standard layout blocks are written empty, ahead of the symbol blocks.
    for (const char* name : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(dw, DL_BlockData(name, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(dw, name);
    }
    for (DxfSymbol* symbol : symbols) {
        const std::string name = blockNameOf(symbol);
        dxf.writeBlock(dw, DL_BlockData(name, 0, 0.0, 0.0, 0.0));
        // Each symbol's records go on the object layer with the BYBLOCK linetype, the same
        // attributes that writeInsert gives the reference.
        symbol->writeToDxfBlock(dxf, dw, DL_Attributes(objectLayer, 0, -1, lineType, 1.0));
        dxf.writeEndBlock(dw, name);
    }
    dw.sectionEnd();
}
