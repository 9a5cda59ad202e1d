#pragma once
#include <string>

class TiXmlDocument;

// Where the data tables' files are read from.

// Whether the resource update has finished this run: tables that load on their first lookup wait for
// it. The global state sets it; it lives here so the tables need nothing above them.
void SetResourcesReady(bool ready);
bool AreResourcesReady();

// The writable folder's path up to and including its last "/", followed by the name.
std::string WritableFilePath(const std::string& name);

// The engine's full path of a bundle resource.
std::string BundleFilePath(const std::string& name);

// A downloadable table's file: the writable folder's copy when it can be read, else the bundle's,
// so that the program has a table before the first resource update.
std::string DataFilePath(const std::string& name);

// Reads and parses a whole XML file through ParseXmlText (engine/files/XmlText.h: cut at the first
// NUL, padded, nesting limited). False when it can't be read, isn't well-formed or is nested too
// deep; the document is then not to be used. With alertWhenMissing off the engine's missing-file alert is held back
// for this read.
bool LoadXmlFile(const std::string& path, TiXmlDocument& doc, bool alertWhenMissing = true);
