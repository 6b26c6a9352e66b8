#include "oberflaeche/eingabe.h"

#include <string>

#include "formats/text.h"

namespace oberflaeche {

QValidator::State Zeichen1252::validate(QString& text, int&) const {
    if (text.contains(QChar(0))) return Invalid;
    const std::string utf8 = text.toStdString();
    return formate::cp1252_zu_utf8(formate::utf8_zu_cp1252(utf8)) == utf8 ? Acceptable : Invalid;
}

}  // namespace oberflaeche
