#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** The maker's settings and folder store.

    Knows the maker's folder in the documents folder (the common one on Windows, the user's
    elsewhere) and the folders and files inside it, and reads and writes two XML settings files in its Settings folder: the maker-wide file
    shared by all of the maker's products and the product's own file. Every instance is used by
    one thread; instances see each other's changes only through the files, which are always
    replaced whole.

    When no usable documents folder exists (no absolute home, or one that cannot be written)
    nothing is created on disk: the folder getters give empty paths and both documents are kept
    in memory, shared by the instances of this process for the rest of the run.
*/
class SettingsStore
{
public:
    /** Works in the maker's folder inside the system's documents folder. */
    SettingsStore();

    /** Works in the maker's folder inside the given folder, which stands for the documents
        folder and passes the same checks (absolute, not the root, writable). */
    explicit SettingsStore (const juce::File& documentsFolder);

    /** Releases both documents without saving them. */
    ~SettingsStore();

    /** The maker-wide settings the processor and the menus use. */
    struct MakerSettings
    {
        bool leftHandedMouse = false;
        bool darkTheme = false;
        bool accelerateGui = false;
        bool notifications = true;
    };

    /** The product settings, read with their defaults and limits applied. */
    struct ProductSettings
    {
        double windowSize = defaultWindowSize;
        juce::String customSamplesFolder;
        float brightness = 0.0f;
        float contrast = 0.0f;
        bool useGlobalSettings = false;
        bool tuned = false;
        bool velocity = false;
        int dynamic = 0;
        bool oneShot = true;
        bool roundRobin = true;
    };

    static constexpr double defaultWindowSize = 1.0;
    static constexpr double minWindowSize = 0.5;
    static constexpr double maxWindowSize = 2.0;
    static constexpr double maxSkinAdjustment = 0.5;
    static constexpr int maxDynamic = 2;

    /** The limits of the numeric settings, applied on load and on save: a value out of range
        goes to the nearest limit, a non-finite one to the default. */
    static double limitWindowSize (double size) noexcept;
    static float limitSkinAdjustment (double adjustment) noexcept;
    static int limitDynamic (int curve) noexcept;

    /** True when there is no usable documents folder and the settings live in memory only. */
    bool isInMemory() const noexcept { return documentsFolder == juce::File(); }

    //==============================================================================
    juce::File getBaseFolder() const;
    juce::File getSettingsFolder() const;
    juce::File getTempFolder() const;
    juce::File getNewsFolder() const;
    juce::File getGlobalSettingsFile() const;
    juce::File getProductSettingsFile() const;
    juce::File getNotificationsFile() const;
    juce::File getPresetsFolder() const;

    /** The older CustomSamplesPath value when it is an absolute path, else the default custom
        samples folder (created). Reloads the product document. */
    juce::File getCustomSamplesFolder();

    /** The default custom samples folder, neither resolved nor created. */
    juce::File getDefaultCustomSamplesFolder() const;

    /** Reloads the product document and reads CustomSamplesPath; a value holding two paths
        joined by "||" is cut to the first one, which is written back and saved at once. */
    juce::String readCustomSamplesPath();

    //==============================================================================
    juce::XmlElement& loadGlobalSettingsXml();
    juce::XmlElement& loadProductSettingsXml();
    bool saveGlobalSettingsXml();
    bool saveProductSettingsXml();

    bool getGlobalBool (const juce::String& key, bool defaultValue);
    void setGlobalInt (const juce::String& key, int value);

    bool getBool (const juce::String& key, bool defaultValue);
    int getInt (const juce::String& key);
    double getDouble (const juce::String& key, double defaultValue);
    juce::String getString (const juce::String& key, const juce::String& defaultValue);
    void setString (const juce::String& key, const juce::String& value, bool saveNow);
    void setInt (const juce::String& key, int value);
    void setDouble (const juce::String& key, double value);

    //==============================================================================
    /** Reloads the maker-wide file and reads its four flags. */
    MakerSettings loadMakerSettings();

    /** Reloads the maker-wide file, sets one flag and saves the file; true when it was written. */
    bool setMakerFlag (const juce::String& key, bool value);

    /** Reloads the product file, once, and reads every product setting with its default and
        limits; the custom samples folder defaults to what getCustomSamplesFolder gives. */
    ProductSettings loadProductSettings();

    /** Reloads the product file, so that other instances' saved changes survive, sets every
        product setting within its limits and saves the file; true when it was written. */
    bool saveProductSettings (const ProductSettings& settings);

private:
    struct Document
    {
        juce::String fileName;
        juce::String rootName;
        std::unique_ptr<juce::XmlElement> element;
        bool keepFile = false; // the file exists but could not be read: never replace it
    };

    juce::File resolveFolder (const juce::File& folder, bool create) const;
    juce::File getDocumentFile (const Document& document) const;
    juce::File customSamplesFolderOfLoadedDocument();
    juce::String customSamplesPathOfLoadedDocument();
    juce::XmlElement& load (Document& document);
    juce::XmlElement& loaded (Document& document);
    bool save (Document& document);

    juce::String productName;
    juce::String makerFolderName;
    Document productDocument;
    Document globalDocument;
    juce::File documentsFolder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsStore)
};

/** The keys of the two settings files. */
namespace SettingsKeys
{
// Maker-wide
constexpr const char* accelerateGui = "BV-AccelerateGUI";
constexpr const char* darkTheme = "BV-DarkTheme";
constexpr const char* leftHandedMouse = "BV-LHMouse";
constexpr const char* notifications = "BV-pn1";

// Product
constexpr const char* brightness = "Brightness";
constexpr const char* contrast = "Contrast";
constexpr const char* customSamplePath = "CustomSamplePath";
constexpr const char* customSamplesPath = "CustomSamplesPath";
constexpr const char* dynamic = "Dynamic";
constexpr const char* oneShot = "OneShot";
constexpr const char* roundRobin = "RoundRobin";
constexpr const char* tuned = "Tuned";
constexpr const char* useGlobalSettings = "UseGlobalSettings";
constexpr const char* velocity = "Velocity";
constexpr const char* windowSize = "WindowSize";
} // namespace SettingsKeys
