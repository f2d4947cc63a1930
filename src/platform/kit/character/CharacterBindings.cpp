/*
 * Turns a layer mask given in JSON, as a number or a list of layer names, into an int.
 */
#include "platform/kit/character/CharacterBindings.h"

#include "platform/physics/LayerMask.h"

namespace Engine {

void ReadLayerMask(const nlohmann::json& j, int& mask, LoadContext& ctx) {
    if (j.is_number_integer()) {
        int value = 0;
        FieldCodec<int>::Read(j, value, ctx);  // range-checked
        mask = value;
        return;
    }
    if (!j.is_array()) ctx.Fail("expected a list of layer names or a number, got " + JsonTypeName(j));
    // Bits gather in a local and reach the field after the loop. An empty list gives 0, and a
    // repeated name changes nothing.
    int m = 0;
    for (const auto& name : j) {
        if (!name.is_string()) ctx.Fail("expected a layer name, got " + JsonTypeName(name));
        int layer = LayerMask::NameToLayer(name.get<std::string>());
        if (layer < 0) ctx.Fail("no layer is named \"" + name.get<std::string>() + "\"");
        m |= LayerMask::Of(layer);
    }
    mask = m;
}

}  // namespace Engine
