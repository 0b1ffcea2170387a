#pragma once

// The game's content and store files as program tests read and prepare them.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace greenlight::testing {

inline const std::filesystem::path kContent = GREENLIGHT_CONTENT_DIR;

inline nlohmann::json readContent(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
}

// The fields of the first component of `type` in a scene or prefab file.
inline nlohmann::json componentFields(const nlohmann::json& file, const std::string& type) {
    for (const nlohmann::json& object : file["objects"])
        for (const nlohmann::json& component : object.value("components", nlohmann::json::array()))
            if (component["type"] == type) return component.value("fields", nlohmann::json::object());
    ADD_FAILURE() << "no " << type << " in " << file.value("name", "?");
    return nlohmann::json::object();
}

// Writes progress keys into a new store in `data` as the game keeps them.
inline void prepareStore(const std::filesystem::path& data, const std::map<std::string, int>& keys) {
    std::filesystem::create_directories(data);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "progress.db").c_str(), &db), SQLITE_OK);
    std::string sql = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);";
    for (const auto& [key, value] : keys)
        sql += "INSERT INTO prefs VALUES('" + key + "', " + std::to_string(value) + ");";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

}  // namespace greenlight::testing
