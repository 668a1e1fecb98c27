#pragma once

#include "model/PropertyXml.h"
#include "model/Vec2.h"

#include <QString>

#include <cstddef>

// Numeric attribute texts, written into the document's pool and read from the
// attribute's bytes. The texts and values are exactly those of QString's C-locale
// conversions (QString::number, toInt, toUInt, toFloat, toDouble); only plain texts
// take the direct path, anything unusual goes through QString as before.
namespace XmlNumberText {

char* intText(XmlDocument* document, long long value);
// Fixed notation with twelve decimals.
char* fixedText(XmlDocument* document, double value);
// "x,y", each as a float in fixedText's form.
char* pointText(XmlDocument* document, Vec2 value);

// The QString path: QString::toFloat / toDouble, with non-finite values read as 0.
float finiteFloat(const QString& text);
double finiteDouble(const QString& text);

// Malformed texts read as 0; non-finite values too.
int readInt(const char* text, std::size_t size);
unsigned int readUInt(const char* text, std::size_t size);
float readFloat(const char* text, std::size_t size);
double readDouble(const char* text, std::size_t size);
// A text without "," reads as (0, 0).
Vec2 readPoint(const char* text, std::size_t size);

} // namespace XmlNumberText
