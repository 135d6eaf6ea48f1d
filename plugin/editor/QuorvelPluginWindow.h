#pragma once

#include "AboutWindow.h"
#include "ComboboxSubmenu.h"
#include "DragDropRect.h"
#include "LoadingOverlay.h"
#include "NotificationWindow.h"
#include "OrvaneButton.h"
#include "OrvaneKnob.h"
#include "OrvaneLabel.h"
#include "OrvaneTopBox.h"
#include "OrvaneTopNotificationAmount.h"
#include "Pad.h"
#include "SettingsStore.h"
#include "WindowDialogs.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_opengl/juce_opengl.h>

#include <array>
#include <functional>
#include <memory>

class QuorvelEditor;
class QuorvelProcessor;

/** The product's main window: one component of 620 x 485 logical pixels that the editor scales
    as a whole. It builds every control from the widget kit, binds them to the processor's
    parameters, plays notes from the strip at its bottom, takes dropped samples, keeps the
    processor's locked-parameter list and the controls' locks in step, and follows the
    processor every 55 ms.

    Its builders run at construction and again after every re-render of the skin; a rebuild
    refills the arrays of knobs, buttons and labels and replaces the logo, and leaves every other
    child where it is. The widgets are public: the window's own handlers and the tests reach them
    directly. Message thread only.
*/
class QuorvelPluginWindow : public juce::Component,
                            public juce::Slider::Listener,
                            public juce::ChangeListener,
                            public juce::Button::Listener,
                            public juce::ActionListener,
                            public juce::MultiTimer,
                            public juce::FileDragAndDropTarget,
                            public juce::KeyListener,
                            public juce::OpenGLRenderer
{
public:
    QuorvelPluginWindow (QuorvelProcessor& processorToUse, QuorvelEditor& editorToUse);
    ~QuorvelPluginWindow() override;

    static constexpr int logicalWidth = 620;
    static constexpr int logicalHeight = 485;

    /** Timer ids: the 55 ms refresh, and the lock synchronisation one second after a build. */
    enum TimerId
    {
        refreshTimer = 0,
        lockSyncTimer = 1
    };

    static constexpr int lockSyncDelayMilliseconds = 1000;

    /** The strip that plays notes: the window's area from this y down. */
    static constexpr int noteStripTop = 342;

    /** Refresh ticks that the sample name stays up after an arrow-key load. */
    static constexpr int sampleNameTicks = 20;

    static constexpr const char* sampleDialogTitle = "Load external WAV file";
    static constexpr const char* sampleFilePattern = "*.wav";
    static constexpr const char* sampleLoadWarning =
        "Error loading the file!\nPlease select a WAV file shorter than 6 seconds";

    //==============================================================================
    void loadButtonImages();
    void buildTopBar();
    void buildControls();

    void updateLockList();
    void scanCustomSampleFolder();
    void updateSampleNameLabel();
    void regenerateImages();

    /** The Notifications button: fills the panel with the processor's notices (or the row that
        says notifications are off, or that there are none) and shows it; unless notifications
        are off, the badge and the new-notification flag are cleared. */
    void showNotifications();

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override {}

    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override {}
    void customSampleFileChosen (const juce::File& chosen);
    void actionListenerCallback (const juce::String& message) override;
    void timerCallback (int timerId) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragMove (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    bool keyPressed (const juce::KeyPress&, juce::Component* originatingComponent) override;
    using juce::Component::keyPressed;

    //==============================================================================
    // The preset bar's actions and the two menus (QuorvelPluginWindowMenus.cpp). Dialog answers
    // arrive later and are acted on only while the window exists.
    void selectPreviousPreset();
    void selectNextPreset();
    void chooseSavePresetFile();
    void savePresetChosen (const juce::File& chosen);
    void savePresetFile (const juce::File& file);
    void confirmDeletePreset();
    void deletePresetConfirmed (int result, const juce::String& presetPath);
    void randomizeParameters();

    void buildOptionsMenu();
    void showOptionsMenu();
    void showLinksMenu();
    void chooseExportFile();
    void exportFileChosen (const juce::File& chosen);
    void openCustomSampleFolder();
    void chooseCustomSampleFolder();
    void customSampleFolderChosen (const juce::File& chosen);
    void toggleNotifications (bool tickShown);
    void toggleLeftHandedMouse();
    void toggleAccelerateGui();
    void setBrightnessStep (float value);
    void setContrastStep (float value);
    void resetBrightnessContrast();
    void setWindowScale (double scale);
    void copyStateToClipboard();
    void pasteStateFromClipboard();
    void openWebPage();
    void showAbout();

    void newOpenGLContextCreated() override {}
    void renderOpenGL() override {}
    void openGLContextClosing() override {}

    //==============================================================================
    /** Where the window's message boxes and file chooser go; tests put their own in. */
    void setDialogs (std::unique_ptr<WindowDialogs> newDialogs);

    /** The framework's dialogs, as the window has them unless a test puts its own in. */
    std::unique_ptr<WindowDialogs> createFrameworkDialogs();

    /** Whether a key is still held down; synthetic key presses never are, so tests replace it. */
    std::function<bool (const juce::KeyPress&)> isKeyHeldDown;

    /** Whether an OpenGL context can be had on this display; tests replace it. */
    std::function<bool()> isOpenGLAvailable;

    //==============================================================================
    // Children and state, in the order they are made.
    orvane::LoadingOverlay loadingOverlay;
    juce::PopupMenu linksMenu;
    juce::PopupMenu optionsMenu;
    AboutWindow aboutWindow;
    orvane::NotificationWindow notificationWindow;
    juce::ImageComponent background;

    /** The off and on images of the top bar's image buttons, in this order. */
    enum ButtonImage
    {
        prevOff,
        prevOn,
        nextOff,
        nextOn,
        saveOff,
        saveOn,
        deleteOff,
        deleteOn,
        randomOff,
        randomOn,
        bellOff,
        bellOn,
        moreOff,
        moreOn,
        bypassOff,
        bypassOn,
        numButtonImages
    };

    std::array<juce::Image, numButtonImages> buttonImages;

    juce::Label nameLabel;
    std::unique_ptr<juce::Drawable> logo;
    orvane::OrvaneTopBox presetGroupBox;
    orvane::OrvaneTopBox rightGroupBox;
    orvane::OrvaneTopNotificationAmount notificationBadge;
    orvane::ComboboxSubmenu presetBox;
    orvane::OrvaneButton linksButton, prevButton, nextButton, saveButton, deleteButton, randomizerButton,
        notificationsButton, optionsButton, bypassButton;

    /** The nine knobs in the order of the locked-parameter list. */
    juce::Array<orvane::OrvaneKnob*> knobs;
    orvane::OrvaneKnob decayKnob, toneFreqKnob, toneGainKnob, repetitionsAmountKnob, repetitionsRateKnob,
        randomnessKnob, reverbKnob, gainKnob, sourceKnob;

    juce::LookAndFeel_V4 sampleNameLookAndFeel;
    juce::Label sampleNameLabel;

    /** The buttons bound to a parameter: Bypass alone. */
    juce::Array<orvane::OrvaneButton*> buttons;
    orvane::OrvaneButton customSampleButton;
    Pad pad;
    juce::OwnedArray<OrvaneLabel> rangeLabels, captionLabels, sourceLabels, titleLabels;
    OrvaneLabel* label808 = nullptr;
    OrvaneLabel* label909 = nullptr;
    OrvaneLabel* labelQV2 = nullptr;
    QuorvelProcessor& processor;
    QuorvelEditor& editor;
    std::unique_ptr<WindowDialogs> dialogs; // owns the window's one file chooser
    juce::OpenGLContext openGLContext;
    juce::Random random; // the randomiser's source, seeded randomly
    SettingsStore settings;
    DragDropRect dragDropRect;
    juce::StringArray customSampleFiles;
    int customSampleIndex = 0;
    int sampleNameCountdown = 0;
    int sampleNamePathChanges = -1; // the processor's path change count the sample name was read at

private:
    void addOverlays();
    void buildTopBarButton (orvane::OrvaneButton& button, ButtonImage offImage, juce::Point<int> position,
                            const juce::String& componentId);
    void buildLabels();
    void playNoteAt (juce::Point<int> position);
    void setSourceInGesture (float value);
    void loadCustomSample (const juce::String& path);
    void placeSampleNameLabel();
    void setAllLocks (bool shouldBeLocked);
    void synchroniseLocks();
    void refresh();
    void refreshPadGlow();
    void rebuildAfterRender();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvelPluginWindow)
};
