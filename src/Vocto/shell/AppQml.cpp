#include "Vocto/shell/AppQml.h"

#include "VoctoUI/Kit.h"

void qml_register_types_Vocto_App(); // generated from the module's declared types

namespace vocto {

void prepareQmlEngine(QQmlEngine& engine)
{
    static const bool registered = [] {
        qml_register_types_Vocto_App();
        return true;
    }();
    Q_UNUSED(registered);
    ui::installKit(engine);
}

} // namespace vocto
