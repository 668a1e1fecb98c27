#pragma once

#include "model/PropertyXml.h"

#include <string>

// The document as text, with the line breaks and tabs inside attribute values written
// as character references (&#10;, &#13;, &#9;): written raw, any conforming XML reader
// would turn them into spaces. The program's own reader decodes both forms.
std::string printXml(const XmlDocument& document);

// Writes the line breaks and tabs inside the quoted attribute values of printed XML as
// character references; everything else stays as it was.
void escapeAttributeWhitespace(std::string& text);
