/*
 * Reads a named data file as raw text, without parsing it, and lets scene fields hold one by name.
 */
#include "platform/engine/TextAsset.h"

#include <fstream>
#include <sstream>

#include "platform/engine/AssetName.h"
#include "platform/engine/DataFile.h"
#include "platform/engine/LoadContext.h"

namespace Engine {

bool TextAsset::Load(const std::filesystem::path& assetDir, const std::string& name, TextAsset& out, std::string& error) {
    if (!IsPlainAssetName(name)) {
        error = "text asset name \"" + name + "\" is not a plain name";
        return false;
    }
    try {
        // The name is stored only after the read succeeds, so a DataError leaves `out` as it was.
        // Since empty() tests the name, a file with no text still counts as a loaded asset.
        out.mText = DataFile::ReadText(assetDir / "data" / (name + ".json"), "data/" + name + ".json");
    } catch (const DataError& e) {
        error = e.what();
        return false;
    }
    out.mName = name;
    return true;
}

void FieldCodec<TextAsset>::Read(const nlohmann::json& j, TextAsset& out, LoadContext& ctx) {
    // A null in the data clears the field to an empty asset and is not an error.
    if (j.is_null()) { out = TextAsset(); return; }
    if (!j.is_string()) ctx.Fail("expected the name of a data file, got " + JsonTypeName(j));
    std::string error;
    if (!TextAsset::Load(ctx.assetDir, j.get<std::string>(), out, error)) ctx.Fail(error);
}

}  // namespace Engine
