#pragma once
// Input checks of the text boxes of every program.
#include <QValidator>

namespace oberflaeche {

// Takes only text that Windows-1252 can hold (the code page of every text file
// of the world), so that a file keeps exactly what was typed; NUL is refused.
class Zeichen1252 : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int& stelle) const override;
};

}  // namespace oberflaeche
