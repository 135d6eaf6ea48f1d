/*
 * Keeps two sets of settings, one for the maker and one for the product, as attributes of an XML
 * root element held in memory, and works out the folders around them. A load reads a file into its
 * document, getters and setters then work on that element, and a save writes the whole element
 * back. A getter, setter or save that finds no element yet loads it first. Since a save replaces
 * everything, the bulk operations reload before they change anything, so values saved by another
 * instance are kept. The documents folder is checked once, at construction; when it is unusable,
 * the same load and save paths work on a process-wide map of texts instead of files.
 */
#include "SettingsStore.h"

#include "RegularFile.h"
#include "SafeXmlText.h"
#include "TextNumbers.h"

#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
// Parent folders of the product's presets and of its default custom samples, inside the maker's folder.
constexpr const char* presetsParentFolderName = "Presets";
constexpr const char* samplesParentFolderName = "Samples";

constexpr const char* settingsExtension = ".bvs";
constexpr const char* notificationsExtension = ".bvn";
constexpr const char* rootNameSuffix = "_GLOBAL_SETTINGS";

juce::String withoutSpaces (const juce::String& name)
{
    return name.removeCharacters (" ");
}

// Saving replaces the file at the path it is given, so a link is swapped for its target first;
// otherwise the link itself would be replaced by a plain file.
juce::File followLink (const juce::File& file)
{
    return file.isSymbolicLink() ? file.getLinkedTarget() : file;
}

// Used before clamping: NaN compares false with both limits and would pass through juce::jlimit
// unchanged. An infinity also becomes the fallback, not the nearest limit.
double finiteOr (double value, double fallback)
{
    return std::isfinite (value) ? value : fallback;
}

/** The folder itself when it is absolute, not the root, and either a writable folder or
    missing inside a writable folder other than the root; otherwise nothing. */
juce::File usableDocumentsFolder (const juce::File& candidate)
{
    // An empty File has an empty path, which is not absolute, so "no folder" passed in comes out
    // as "no folder".
    if (! juce::File::isAbsolutePath (candidate.getFullPathName()) || candidate.isRoot())
        return {};

    const auto folder = followLink (candidate);

    // Checked again because a link with an ordinary path may lead to the root.
    if (folder.isRoot())
        return {};

    // An existing folder is decided here alone: without write access it is refused, and its parent
    // is not considered.
    if (folder.isDirectory())
        return folder.hasWriteAccess() ? folder : juce::File();

    // A missing folder is accepted but not created here; getBaseFolder creates it together with
    // the maker's folder inside it. Something that exists under this name without being a folder
    // is refused.
    const auto parent = folder.getParentDirectory();
    return ! folder.exists() && ! parent.isRoot() && parent.isDirectory() && parent.hasWriteAccess() ? folder
                                                                                                     : juce::File();
}

/** The folder that holds the maker's folder: the common documents folder on Windows, the
    user's documents folder elsewhere. */
juce::File systemDocumentsFolder()
{
#if JUCE_WINDOWS
    return usableDocumentsFolder (juce::File::getSpecialLocation (juce::File::commonDocumentsDirectory));
#else
    // Without a home path from the root JUCE would place the documents folder at the root or in
    // the working folder (and a home of "~" would make it expand "~" without end).
    const auto home = juce::SystemStats::getEnvironmentVariable ("HOME", {});

    // An unset HOME reads as empty text and fails this test too. The empty result puts the store
    // into its in-memory mode.
    if (! home.startsWithChar ('/') || juce::File (home).isRoot())
        return {};

    return usableDocumentsFolder (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
#endif
}

/** Stands in for the settings files when there is no documents folder: one text per file name,
    shared by every store of the process. */
struct MemoryFiles
{
    // Guards texts. Stores on different threads share the map, so load and save hold the lock for
    // as long as they use an entry.
    juce::CriticalSection lock;
    std::map<juce::String, juce::String> texts;
};

MemoryFiles& memoryFiles()
{
    // Built on first use, which C++ makes safe when several threads arrive at once.
    static MemoryFiles files;
    return files;
}

/** A copy of the element without its children, its attributes sorted by name (comparing code
    point by code point; of two with one name the later wins). JUCE reaches an attribute by
    index by walking its list and adds one only after looking its name up, so copying them one
    by one is quadratic in their number. Its writer walks the list once: the start tag it writes
    is cut into its attributes, which are sorted and parsed back as one element. */
std::unique_ptr<juce::XmlElement> withSortedAttributes (const juce::XmlElement& element)
{
    // The single-line format is needed: a line break between attributes would end the loop below,
    // which goes on only while a space follows. The views collected there point into this string,
    // so it must stay alive and unchanged until the sorted text is built.
    const auto written = element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).toStdString();
    const std::string_view text (written);
    std::vector<std::pair<std::string_view, std::string_view>> attributes; // name, then name="value"

    // The writer escapes every quote in a value, so the next quote closes it.
    for (auto i = 1 + element.getTagName().getNumBytesAsUTF8(); i < text.size() && text[i] == ' ';)
    {
        // With <A b="2" a="1"/>, i starts at 2, the space after the tag name; equals is 4 and
        // closing is 7, giving the name b and the text b="2". i then moves to 8, the next space.
        // After the last attribute comes "/" or ">", which ends the loop.
        const auto equals = text.find ("=\"", i);
        const auto closing = equals == std::string_view::npos ? equals : text.find ('"', equals + 2);

        if (closing == std::string_view::npos)
            break;

        attributes.emplace_back (text.substr (i + 1, equals - i - 1), text.substr (i + 1, closing - i));
        i = closing + 1;
    }

    // UTF-8 bytes order as their code points do.
    std::stable_sort (attributes.begin(), attributes.end(),
                      [] (const auto& a, const auto& b) { return a.first < b.first; });

    std::string sorted;
    sorted.reserve (text.size());
    sorted.append ("<").append (element.getTagName().toStdString());

    // Only the last of a run of equal names is written. The stable sort keeps equal names in file
    // order, so a="1" b="2" a="3" sorts to a="1" a="3" b="2" and is written as a="3" b="2".
    for (size_t i = 0; i < attributes.size(); ++i)
        if (i + 1 == attributes.size() || attributes[i + 1].first != attributes[i].first)
            sorted.append (" ").append (attributes[i].second);

    sorted += "/>";

    // The values were copied still escaped, as the writer left them; this parse turns them back
    // into plain text.
    juce::XmlDocument document (juce::String::fromUTF8 (sorted.data(), (int) sorted.size()));
    auto copy = document.getDocumentElement();
    // Never null, which load relies on when it dereferences the result. If the text does not
    // parse, the tag name is kept and the attributes are lost.
    return copy != nullptr ? std::move (copy) : std::make_unique<juce::XmlElement> (element.getTagName());
}
} // namespace

SettingsStore::SettingsStore() : SettingsStore (systemDocumentsFolder()) {}

// The names are built without spaces, so a product "My Synth" uses MySynth.bvs with the root
// MySynth_GLOBAL_SETTINGS. The product and maker names must differ once spaces are removed, or
// both documents would use one file name.
SettingsStore::SettingsStore (const juce::File& documents)
    : productName (withoutSpaces (JucePlugin_Name)),
      makerFolderName (withoutSpaces (JucePlugin_Manufacturer)),
      documentsFolder (usableDocumentsFolder (documents))
{
    productDocument.fileName = productName + settingsExtension;
    productDocument.rootName = productName + rootNameSuffix;
    globalDocument.fileName = makerFolderName + settingsExtension;
    globalDocument.rootName = makerFolderName.toUpperCase() + rootNameSuffix;
}

SettingsStore::~SettingsStore() = default;

//==============================================================================
juce::File SettingsStore::resolveFolder (const juce::File& folder, bool create) const
{
    // Without this check an empty File would go on to the link and creation steps as if it named a
    // folder.
    if (folder == juce::File())
        return {};

    const auto resolved = followLink (folder);

    if (create && ! resolved.exists())
        resolved.createDirectory(); // a failure shows when the folder is used

    return resolved;
}

juce::File SettingsStore::getBaseFolder() const
{
    // Asking for the folder also creates it when missing. The getters built on this one do so as
    // well, so even a plain path query can touch the disk.
    return isInMemory() ? juce::File() : resolveFolder (documentsFolder.getChildFile (makerFolderName), true);
}

juce::File SettingsStore::getSettingsFolder() const
{
    return isInMemory() ? juce::File() : resolveFolder (getBaseFolder().getChildFile ("Settings"), true);
}

juce::File SettingsStore::getTempFolder() const
{
    return isInMemory() ? juce::File() : resolveFolder (getBaseFolder().getChildFile ("Temp"), true);
}

juce::File SettingsStore::getNewsFolder() const
{
    return isInMemory() ? juce::File() : resolveFolder (getTempFolder().getChildFile ("News"), true);
}

juce::File SettingsStore::getDocumentFile (const Document& document) const
{
    // The link is followed here so that reading, the existence check and writing all act on the
    // same target file.
    return isInMemory() ? juce::File() : followLink (getSettingsFolder().getChildFile (document.fileName));
}

juce::File SettingsStore::getGlobalSettingsFile() const
{
    return getDocumentFile (globalDocument);
}

juce::File SettingsStore::getProductSettingsFile() const
{
    return getDocumentFile (productDocument);
}

juce::File SettingsStore::getNotificationsFile() const
{
    // Only the News folder is created on the way; the file itself may not exist.
    return isInMemory() ? juce::File() : getNewsFolder().getChildFile (productName + notificationsExtension);
}

juce::File SettingsStore::getPresetsFolder() const
{
    return isInMemory() ? juce::File()
                        : resolveFolder (
                            getBaseFolder().getChildFile (presetsParentFolderName).getChildFile (productName), true);
}

juce::File SettingsStore::getDefaultCustomSamplesFolder() const
{
    return isInMemory() ? juce::File()
                        : getBaseFolder().getChildFile (samplesParentFolderName).getChildFile (productName);
}

juce::File SettingsStore::getCustomSamplesFolder()
{
    loadProductSettingsXml();
    return customSamplesFolderOfLoadedDocument();
}

juce::File SettingsStore::customSamplesFolderOfLoadedDocument()
{
    const auto older = customSamplesPathOfLoadedDocument();

    // A folder the user chose is not created when missing, unlike the default one below. Empty or
    // relative text falls through to the default.
    if (juce::File::isAbsolutePath (older))
        return resolveFolder (juce::File (older), false);

    return resolveFolder (getDefaultCustomSamplesFolder(), true);
}

juce::String SettingsStore::readCustomSamplesPath()
{
    loadProductSettingsXml();
    return customSamplesPathOfLoadedDocument();
}

// Expects a freshly loaded product document: cutting the value saves the whole document, which
// would otherwise write stale values over newer ones in the file.
juce::String SettingsStore::customSamplesPathOfLoadedDocument()
{
    auto value = getString (SettingsKeys::customSamplesPath, {});

    if (value.contains ("||"))
    {
        // "/a||/b" becomes "/a". The saved value no longer holds the separator, so later loads
        // skip this step.
        value = value.upToFirstOccurrenceOf ("||", false, false);
        setString (SettingsKeys::customSamplesPath, value, true);
    }

    return value;
}

//==============================================================================
juce::XmlElement& SettingsStore::load (Document& document)
{
    std::unique_ptr<juce::XmlElement> parsed;
    document.keepFile = false;

    if (isInMemory())
    {
        auto& memory = memoryFiles();
        const juce::ScopedLock sl (memory.lock);

        if (const auto found = memory.texts.find (document.fileName); found != memory.texts.end())
            parsed = orvane::parseXmlText (found->second);
    }
    else
    {
        const auto file = getDocumentFile (document);

        // A file created here is empty, which does not parse, so the document starts as a bare
        // root element.
        if (! file.exists())
            file.create();

        // keepFile is set only when something exists at the path that is not a readable regular
        // file, such as a folder or a file without read permission. Text that was read but does
        // not parse leaves it false.
        if (const auto text = orvane::readXmlTextFile (file))
            parsed = orvane::parseXmlText (*text);
        else
            document.keepFile = file.exists() && ! orvane::isReadableRegularFile (file);
    }

    // rootName is used only when nothing was parsed; a parsed document keeps the root name it came
    // with.
    document.element =
        parsed != nullptr ? withSortedAttributes (*parsed) : std::make_unique<juce::XmlElement> (document.rootName);
    return *document.element;
}

juce::XmlElement& SettingsStore::loaded (Document& document)
{
    // Reads the file only on first use, so later changes by other instances stay unseen until an
    // explicit load.
    return document.element != nullptr ? *document.element : load (document);
}

bool SettingsStore::save (Document& document)
{
    const auto& element = loaded (document);

    if (isInMemory())
    {
        auto& memory = memoryFiles();
        const juce::ScopedLock sl (memory.lock);
        // Stored as text, not as the element, so each store parses its own copy and cannot change
        // another's unsaved values.
        memory.texts[document.fileName] = element.toString();
        return true;
    }

    // Must come after the call to loaded above, because on first use that load is what sets
    // keepFile.
    if (document.keepFile)
        return false;

    return element.writeTo (getDocumentFile (document));
}

juce::XmlElement& SettingsStore::loadGlobalSettingsXml()
{
    return load (globalDocument);
}
juce::XmlElement& SettingsStore::loadProductSettingsXml()
{
    return load (productDocument);
}
bool SettingsStore::saveGlobalSettingsXml()
{
    return save (globalDocument);
}
bool SettingsStore::saveProductSettingsXml()
{
    return save (productDocument);
}

//==============================================================================
bool SettingsStore::getGlobalBool (const juce::String& key, bool defaultValue)
{
    return loaded (globalDocument).getBoolAttribute (key, defaultValue);
}

// Flags are stored as 1 or 0, which getGlobalBool reads back as true or false. The change stays in
// memory until the document is saved.
void SettingsStore::setGlobalInt (const juce::String& key, int value)
{
    loaded (globalDocument).setAttribute (key, value);
}

bool SettingsStore::getBool (const juce::String& key, bool defaultValue)
{
    return loaded (productDocument).getBoolAttribute (key, defaultValue);
}

int SettingsStore::getInt (const juce::String& key)
{
    return orvane::readLeadingInteger (loaded (productDocument).getStringAttribute (key));
}

double SettingsStore::getDouble (const juce::String& key, double defaultValue)
{
    return loaded (productDocument).getDoubleAttribute (key, defaultValue);
}

juce::String SettingsStore::getString (const juce::String& key, const juce::String& defaultValue)
{
    return loaded (productDocument).getStringAttribute (key, defaultValue);
}

void SettingsStore::setString (const juce::String& key, const juce::String& value, bool saveNow)
{
    loaded (productDocument).setAttribute (key, value);

    if (saveNow)
        saveProductSettingsXml();
}

void SettingsStore::setInt (const juce::String& key, int value)
{
    loaded (productDocument).setAttribute (key, value);
}

void SettingsStore::setDouble (const juce::String& key, double value)
{
    loaded (productDocument).setAttribute (key, value);
}

//==============================================================================
SettingsStore::MakerSettings SettingsStore::loadMakerSettings()
{
    loadGlobalSettingsXml();

    MakerSettings settings;
    settings.leftHandedMouse = getGlobalBool (SettingsKeys::leftHandedMouse, false);
    settings.darkTheme = getGlobalBool (SettingsKeys::darkTheme, false);
    settings.accelerateGui = getGlobalBool (SettingsKeys::accelerateGui, false);
    settings.notifications = getGlobalBool (SettingsKeys::notifications, true);
    return settings;
}

bool SettingsStore::setMakerFlag (const juce::String& key, bool value)
{
    // Without this reload, a flag saved by another product since the last load would be
    // overwritten with its old value.
    loadGlobalSettingsXml();
    setGlobalInt (key, value ? 1 : 0);
    return saveGlobalSettingsXml();
}

double SettingsStore::limitWindowSize (double size) noexcept
{
    // 3.0 becomes 2.0 and 0.1 becomes 0.5, while NaN and the infinities become 1.0.
    return juce::jlimit (minWindowSize, maxWindowSize, finiteOr (size, defaultWindowSize));
}

float SettingsStore::limitSkinAdjustment (double adjustment) noexcept
{
    // The limit 0.5 is exact as a float, so narrowing cannot push a clamped value past it.
    return (float) juce::jlimit (-maxSkinAdjustment, maxSkinAdjustment, finiteOr (adjustment, 0.0));
}

int SettingsStore::limitDynamic (int curve) noexcept
{
    return juce::jlimit (0, maxDynamic, curve);
}

SettingsStore::ProductSettings SettingsStore::loadProductSettings()
{
    loadProductSettingsXml();

    ProductSettings settings;
    settings.windowSize = limitWindowSize (getDouble (SettingsKeys::windowSize, defaultWindowSize));

    // The file is read once: the older key comes from the same document.
    const auto defaultFolder = customSamplesFolderOfLoadedDocument().getFullPathName();
    // A present CustomSamplePath wins, even when its text is empty. The fallback above is worked
    // out in either case, so loading may create the default folder or shorten the older value.
    settings.customSamplesFolder = getString (SettingsKeys::customSamplePath, defaultFolder);

    settings.brightness = limitSkinAdjustment (getDouble (SettingsKeys::brightness, 0.0));
    settings.contrast = limitSkinAdjustment (getDouble (SettingsKeys::contrast, 0.0));
    settings.useGlobalSettings = getBool (SettingsKeys::useGlobalSettings, false);
    settings.tuned = getBool (SettingsKeys::tuned, false);
    settings.velocity = getBool (SettingsKeys::velocity, false);
    // Read without a default of its own; whatever number the text yields is clamped, so 5 becomes
    // 2 and -1 becomes 0.
    settings.dynamic = limitDynamic (getInt (SettingsKeys::dynamic));
    settings.oneShot = getBool (SettingsKeys::oneShot, true);
    settings.roundRobin = getBool (SettingsKeys::roundRobin, true);
    return settings;
}

bool SettingsStore::saveProductSettings (const ProductSettings& settings)
{
    loadProductSettingsXml();

    setDouble (SettingsKeys::windowSize, limitWindowSize (settings.windowSize));
    // Not saved yet: the single save at the end writes all the settings together.
    setString (SettingsKeys::customSamplePath, settings.customSamplesFolder, false);
    setDouble (SettingsKeys::brightness, (double) limitSkinAdjustment (settings.brightness));
    setDouble (SettingsKeys::contrast, (double) limitSkinAdjustment (settings.contrast));
    setInt (SettingsKeys::useGlobalSettings, settings.useGlobalSettings ? 1 : 0);
    setInt (SettingsKeys::tuned, settings.tuned ? 1 : 0);
    setInt (SettingsKeys::velocity, settings.velocity ? 1 : 0);
    setInt (SettingsKeys::dynamic, limitDynamic (settings.dynamic));
    setInt (SettingsKeys::oneShot, settings.oneShot ? 1 : 0);
    setInt (SettingsKeys::roundRobin, settings.roundRobin ? 1 : 0);
    return saveProductSettingsXml();
}
