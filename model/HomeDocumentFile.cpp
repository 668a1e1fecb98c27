// The plan document's file: XML through the class registry, enciphered with DES.
#include "model/HomeDocument.h"

#include "model/AppFiles.h"
#include "model/AtomicFile.h"
#include "model/DesCrypt.h"
#include "model/IEmbeddedSymbols.h"
#include "model/XmlEntityElement.h"
#include "model/XmlNesting.h"
#include "model/XmlPrinter.h"

#include <QtGlobal>

#include <exception>
#include <string>

// Stays empty until setFileKey takes a key; fileKey() falls back to the built-in key while it is
// empty.
QByteArray HomeDocument::s_fileKey;

namespace {

// The walls, objects, pillars and texts in file order; an entity without "saveId" can
// be referred to by nothing, and the first of a repeated id is the one referred to.
void readEntities(const XmlNode* entities, std::vector<HomeEntityBase*>& loaded, SaveIdMap& ids)
{
    // Text, comments and other nodes that are not elements, found between the entities, are
    // skipped.
    for (const XmlNode* child = entities->first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element)
            continue;
        // Only these stand on their own in a plan; doors and windows live inside their walls.
        auto* entity = XmlEntityElement::create<HomeEntityBase>(
            child, {"HomeWall", "HomeObject", "HomePillar", "HomeText"}, "HomeDocument",
            "entities: not a wall, object, pillar or text");
        // A child that create() refuses is skipped, and the rest are still read.
        if (!entity)
            continue;
        entity->fromXml(child);
        loaded.push_back(entity);
        if (child->first_attribute("saveId"))
            ids.emplace(entity->saveId(), entity);
    }
}

} // namespace

QByteArray HomeDocument::defaultFileKey()
{
    // Built byte by byte to exactly the 8 bytes that setFileKey demands of a key it accepts.
    QByteArray key;
    for (char byte : {'\x4b', '\x61', '\x76', '\x75', '\x48', '\x6f', '\x6d', '\x31'})
        key.append(byte);
    return key;
}

QByteArray HomeDocument::fileKey()
{
    return s_fileKey.isEmpty() ? defaultFileKey() : s_fileKey;
}

bool HomeDocument::setFileKey(const QByteArray& key)
{
    if (key.size() != 8)
        return false;
    s_fileKey = key;
    return true;
}

XmlNode* HomeDocument::toXml(XmlDocument* document)
{
    XmlNode* root = HomeEntityBase::toXml(document);
    // Every entity gets its list index as saveId before any is written, even those the file leaves
    // out, so the ids written match positions in m_entities.
    for (std::size_t i = 0; i < m_entities.size(); ++i)
        m_entities[i]->setSaveId(int(i));
    XmlNode* entities = document->allocate_node(rapidxml::node_element, "entities");
    root->append_node(entities);
    // The entities element is appended even when it is empty, since loadFromFile refuses a root
    // without it.
    for (HomeEntityBase* entity : m_entities)
        if (isKeptInFile(entity))
            entities->append_node(entity->toXml(document));
    return root;
}

bool HomeDocument::saveToFile(const QString& path, QString* error)
{
    XmlDocument xml;
    XmlNode* root = toXml(&xml);
    xml.append_node(root);
    XmlNode* symbols = xml.allocate_node(rapidxml::node_element, "embedSymbols");
    root->append_node(symbols);
    if (IEmbeddedSymbols* library = IEmbeddedSymbols::find())
        library->saveEmbeddedSymbols(symbols, &xml);

    const std::string text = printXml(xml);
    // fromRawData wraps text without copying it, and text stays alive until the call returns. The
    // cipher is the text length rounded up to a multiple of 8.
    const QByteArray cipher =
        desCryptBytes(QByteArray::fromRawData(text.data(), qsizetype(text.size())), fileKey(), true);

    QString reason;
    if (!writeFileAtomically(path, cipher, &reason)) {
        qWarning("HomeDocument: could not save \"%s\": %s", qUtf8Printable(path), qUtf8Printable(reason));
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

bool HomeDocument::loadFromFile(const QString& path)
{
    QString reason;
    // Failure shows in reason alone, not in empty data, so an empty file read without error goes
    // on to the checks.
    QByteArray data = readFile(path, &reason);
    if (!reason.isEmpty()) {
        qWarning("HomeDocument: cannot read \"%s\": %s", qUtf8Printable(path), qUtf8Printable(reason));
        return false;
    }
    // A plain file starting with "<Home" is parsed as it is, and anything else is deciphered
    // first. data holds the text the parser reads in place, and it outlives xml.
    if (!data.startsWith("<Home"))
        data = desCryptBytes(data, fileKey(), false);
    // The parser reads up to the first zero byte, which ends the padding too.

    // Everything is checked before the document or the symbol library changes.
    auto refuse = [&path](const char* why) {
        qWarning("HomeDocument: refused \"%s\": %s", qUtf8Printable(path), why);
        return false;
    };
    // Depth is measured before parsing, so a deeply nested file never reaches the parser.
    if (xmlNestingDepth(data.constData(), maxXmlDepth) > maxXmlDepth)
        return refuse("elements nest too deep");
    XmlDocument xml;
    // Both malformed text and any other standard exception end in a refusal, and nothing has
    // changed yet.
    try {
        xml.parse<0>(data.data());
    } catch (const rapidxml::parse_error& error) {
        return refuse(error.what());
    } catch (const std::exception& error) {
        return refuse(error.what());
    }
    const XmlNode* root = xml.first_node();
    if (!root || !XmlEntityElement::hasName(root, "HomeDocument"))
        return refuse("the root is not \"HomeDocument\"");
    const XmlNode* entities = root->first_node("entities");
    if (!entities)
        return refuse("no \"entities\"");

    // From here on the document and the library change; the symbols are loaded before any entity
    // is read.
    if (IEmbeddedSymbols* library = IEmbeddedSymbols::find())
        library->loadEmbeddedSymbols(root->first_node("embedSymbols"));
    std::vector<HomeEntityBase*> loaded;
    SaveIdMap ids;
    readEntities(entities, loaded, ids);
    // afterLoad runs only once every entity is read and ids is complete, so a reference to an
    // entity later in the file resolves.
    for (HomeEntityBase* entity : loaded)
        entity->afterLoad(ids);
    // Entities are added after resolving, and appended after those already there: loading does not
    // empty the document.
    for (HomeEntityBase* entity : loaded)
        addEntity(entity);
    return true;
}
