/*
 * Loads a named data file whole into memory, and lets scene JSON refer to such a file by name
 * through the field codec.
 */
#include "platform/engine/TextAsset.h"

#include <fstream>
#include <sstream>

#include "platform/engine/AssetName.h"
#include "platform/engine/LoadContext.h"

namespace Engine {

bool TextAsset::Load(const std::filesystem::path& assetDir, const std::string& name, TextAsset& out, std::string& error) {
    // Checked before the path is built, so a refused name never reaches the file system.
    if (!IsPlainAssetName(name)) {
        error = "text asset name \"" + name + "\" is not a plain name";
        return false;
    }
    std::ifstream in(assetDir / "data" / (name + ".json"), std::ios::binary);
    if (!in) {
        error = "data/" + name + ".json: cannot open the file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Written only once the file has opened, so the failures above leave the output unchanged.
    out.mName = name;
    out.mText = text.str();
    return true;
}

void FieldCodec<TextAsset>::Read(const nlohmann::json& j, TextAsset& out, LoadContext& ctx) {
    if (j.is_null()) { out = TextAsset(); return; }
    if (!j.is_string()) ctx.Fail("expected the name of a data file, got " + JsonTypeName(j));
    std::string error;
    if (!TextAsset::Load(ctx.assetDir, j.get<std::string>(), out, error)) ctx.Fail(error);
}

}  // namespace Engine
