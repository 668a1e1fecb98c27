#pragma once

#include <dl_writer_ascii.h>

#include <string>

// dxflib's ASCII writer, formatting into memory instead of a file: DL_Dxf's calls give
// the very text DL_WriterA would write, without its stream flush after every number.
// Numbers are formatted in the C locale whatever the process locale is.
class DxfTextWriter : public DL_WriterA
{
public:
    explicit DxfTextWriter(DL_Codes::version version = DL_Codes::AC1015);

    void dxfReal(int gc, double value) const override;
    void dxfInt(int gc, int value) const override;
    void dxfHex(int gc, int value) const override;
    // dxflib's file stops writing at a null text; here it stands for an empty one.
    void dxfString(int gc, const char* value) const override;
    void dxfString(int gc, const std::string& value) const override;

    const std::string& text() const { return m_text; }

private:
    void writePair(int gc, const char* value, std::size_t length) const;

    mutable std::string m_text;
};
