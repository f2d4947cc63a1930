#include "core/JsonHelper.h"

#include "platform/engine/DataFile.h"
#include "platform/engine/Log.h"

namespace Utilities::Common {

void JsonHelper::ReadError::Prepend(const std::string& step) {
    mPath.insert(0, step);
    // Paths start with a field name; the outermost one needs no dot.
    mMessage = (mPath[0] == '.' ? mPath.substr(1) : mPath) + ": " + mReason;
}

JsonHelper::ReadError JsonHelper::TypeError(std::string_view expected, const nlohmann::json& found) {
    return ReadError("expected " + std::string(expected) + ", found " + found.type_name());
}

JsonHelper::ReadError JsonHelper::OutOfRange(const nlohmann::json& found) {
    return ReadError("integer out of range: " + found.dump());
}

nlohmann::json JsonHelper::ParseListWrapper(const std::string& json) {
    // The asset holds a bare array; wrapping it makes the text one object with a "list" field.
    // Comments are allowed as in every data file; the newline ends a trailing line comment.
    return Engine::DataFile::Parse("{\"list\":" + json + "\n}", "the list");
}

void JsonHelper::LogFailure(std::string_view typeName, std::string_view reason) {
    Engine::Log::Error("JsonHelper::GetJsonList<" + std::string(typeName) + "> failed: " + std::string(reason));
}

}  // namespace Utilities::Common
