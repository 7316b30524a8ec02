/*
 * Fetches a list of file addresses with one POST, then sends a separate request for each address
 * and writes each successful reply to the writable folder. The callbacks capture no processor, so
 * the object that called start may be gone when replies arrive. The server address is static and
 * has to be set before start.
 */
#include "Classes/net/content/LevelConfigUpdateProcessor.h"

#include "Classes/net/content/WritableNames.h"

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"

#include <rapidjson/document.h>

void LevelConfigUpdateProcessor::start() {
    eng::HttpRequest request;
    request.method = eng::HttpMethod::Post;
    request.url = serverUrl + kListPath;
    request.tag = "getUpdateGameFile";
    request.body = kListBody;
    request.callback = [](const eng::HttpResponse& reply) {
        if (!reply.succeeded)
            return;
        // A local processor is enough here: the class has no instance data, and download leaves
        // nothing behind that points to it.
        LevelConfigUpdateProcessor processor;
        for (const auto& address : praseJson(reply.body))
            processor.download(address);
    };
    eng::HttpClient::getInstance().send(std::move(request));
}

std::vector<std::string> LevelConfigUpdateProcessor::praseJson(const std::string& text) {
    std::vector<std::string> out;
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    if (doc.HasParseError() || !doc.IsObject())
        return out;
    auto status = doc.FindMember("status");
    auto data = doc.FindMember("data");
    // The status must be the integer 1; the text "1" gives an empty list.
    if (status == doc.MemberEnd() || !status->value.IsInt() || status->value.GetInt() != 1 || data == doc.MemberEnd() ||
        !data->value.IsArray())
        return out;
    for (const auto& e : data->value.GetArray()) {
        if (e.IsString())
            out.emplace_back(e.GetString());
    }
    return out;
}

std::string LevelConfigUpdateProcessor::fileNameOf(const std::string& address) {
    // "a/b/level12.json" gives "level12.json". An address that ends in a slash gives an empty
    // name, which writeNewConfigToStorage refuses.
    const auto slash = address.rfind('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

void LevelConfigUpdateProcessor::download(const std::string& address) {
    const std::string name = fileNameOf(address);
    eng::HttpRequest request;
    request.url = address;
    request.tag = name;
    request.callback = [name](const eng::HttpResponse& reply) {
        if (reply.succeeded)
            writeNewConfigToStorage(reply.body, name);
    };
    eng::HttpClient::getInstance().send(std::move(request));
}

bool LevelConfigUpdateProcessor::writeNewConfigToStorage(const std::string& content, const std::string& name) {
    // The tests sit in the method that writes, so a direct caller passes through them as well as
    // download does.
    if (!net::isPlainFileName(name) || net::isGameStateFileName(name)) {
        eng::log::error("refused level file name: {}", name);
        return false;
    }
    return eng::files::writeStringToFile(content, eng::files::getWritablePath() + name);
}
