// JSON save variant for tools: the same record mapping as the binary saves, XOR-scrambled by the data key.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/record.h"
#include "game/config/seam.h"

namespace game {

class SerializHelp_Json {
public:
    // Writes the object as JSON (scrambled when the data key is not 0), replacing the file's
    // whole content. A failure ends the call without a message.
    template <engine::serial::Record T>
    static void Serialize(const std::string& filePath, const T* obj) {
        if (!obj || filePath.empty()) return;
        std::lock_guard lock(lockObj);
        try {
            WriteText(filePath, engine::serial::ToJson(*obj).dump());
        } catch (...) {
        }
    }
    template <engine::serial::Record T>
    static void SerializeObj(const std::string& filePath, const T* obj) {
        Serialize(filePath, obj);
    }
    // On a background task; the object is copied first, so the caller may go on changing it.
    template <engine::serial::Record T>
    static void SerializeByThread(const std::string& filePath, const T* obj) {
        if (!obj || filePath.empty()) return;
        auto copy = std::make_shared<engine::serial::Json>(engine::serial::ToJson(*obj));
        PostWrite([filePath, copy] {
            std::lock_guard lock(lockObj);
            try {
                WriteText(filePath, copy->dump());
            } catch (...) {
            }
        });
    }

    // Reads the file back; "读取{0}数据失败:{1}" and empty on any failure.
    template <engine::serial::Record T>
    static std::unique_ptr<T> DeserializeObj(const std::string& filePath, bool& IsSuccess) {
        IsSuccess = false;
        std::string error;
        try {
            auto obj = std::make_unique<T>();
            engine::serial::FromJson(engine::serial::Json::parse(ReadText(filePath)), *obj);
            IsSuccess = true;
            return obj;
        } catch (const engine::serial::MappingError& e) {
            error = e.Describe();
        } catch (const std::exception& e) {
            error = e.what();
        }
        LogReadFailure(engine::serial::TypeName<T>(), error);
        return nullptr;
    }

    // Each byte of the text XORed with the key's low 8 bits.
    static std::vector<std::uint8_t> XorBytes(std::string_view text, int key);

    // The data key, from the slot "SerializHelp_Json::dataKeyProvider" (default: the data
    // scrambler's DataScrambler::GetDataKey); tests may put their own provider in.
    static int DataKey();
    static FnSeam<int()>& dataKeyProvider();

private:
    static void WriteText(const std::string& filePath, const std::string& json);
    static std::string ReadText(const std::string& filePath);
    static void PostWrite(std::function<void()> task);
    static void LogReadFailure(const std::string& typeName, const std::string& reason);

    static std::mutex lockObj;
};

}  // namespace game
