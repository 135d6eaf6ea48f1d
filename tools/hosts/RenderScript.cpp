/*
 * Turns text into a RenderRequest, one instruction at a time. Script lines and command-line
 * options share one parser: applyCommandLine rewrites an option and its value as a script line and
 * hands it to applyInstruction, and applyScript feeds that same function line by line. Errors
 * travel back as text, empty on success, and the first one ends the reading. Instructions apply in
 * the order they are met, so a later single value replaces an earlier one while notes and
 * parameter changes pile up.
 */
#include "RenderScript.h"

#include <charconv>
#include <optional>
#include <string>

namespace quorvel::hosting
{
namespace
{
// Whole tokens only: "10x" or "1-2" are not numbers.
template <typename Number>
std::optional<Number> readToken (const juce::String& token, Number minimum, Number maximum)
{
    // from_chars returns a pointer into this string, so the string has to outlive the comparison
    // with its end.
    const auto text = token.toStdString();
    Number value {};
    const auto [end, error] = std::from_chars (text.data(), text.data() + text.size(), value);

    // For "10x" parsing succeeds but stops at the x, so the end test refuses it. The range test is
    // written as a negated "inside" so that a NaN, which compares false with everything, is
    // refused too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()
        || ! (value >= minimum && value <= maximum))
        return {};

    return value;
}

std::optional<int> readInt (const juce::String& token, int minimum, int maximum)
{
    return readToken (token, minimum, maximum);
}

std::optional<double> readNumber (const juce::String& token, double minimum, double maximum)
{
    return readToken (token, minimum, maximum);
}

// Relative paths start from the working directory, also when they come from a script in another
// folder; an absolute path is taken as it is.
juce::File resolve (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path.unquoted());
}

juce::String bad (const juce::String& line)
{
    return "Cannot read the instruction \"" + line.trim() + "\"";
}
} // namespace

const char* const commandLineHelp =
    "Usage: quorvel_render_host PLUGIN.vst3 [--out FILE.wav] [--rate HZ] [--block N] [--samples N]\n"
    "       [--layout mono|stereo] [--param INDEX=VALUE[@POSITION]] [--note NOTE:VELOCITY:POSITION[:CHANNEL]]\n"
    "       [--state FILE] [--save-state FILE] [--script FILE] [--info]\n";

// Changes the request only when the whole line is valid. A blank or comment-only line counts as
// success and changes nothing.
juce::String applyInstruction (RenderRequest& request, const juce::String& line)
{
    const auto text = line.upToFirstOccurrenceOf ("#", false, false).trim();

    if (text.isEmpty())
        return {};

    const auto keyword = text.upToFirstOccurrenceOf (" ", false, false).toLowerCase();
    const auto rest = text.fromFirstOccurrenceOf (" ", false, false).trim();
    auto tokens = juce::StringArray::fromTokens (rest, " \t", "\"");
    tokens.removeEmptyStrings();

    if (keyword == "plugin" || keyword == "out" || keyword == "state" || keyword == "save-state")
    {
        // Paths use the whole rest of the line instead of the tokens, so a path with spaces works
        // with or without quotes.
        if (rest.isEmpty())
            return bad (line);

        auto& file = keyword == "plugin" ? request.plugin
                     : keyword == "out"  ? request.output
                     : keyword == "state" ? request.stateInput
                                          : request.stateOutput;
        file = resolve (rest);
        return {};
    }

    if (keyword == "info" && tokens.isEmpty())
    {
        request.printInfo = true;
        return {};
    }

    if (keyword == "layout" && tokens.size() == 1 && (tokens[0] == "mono" || tokens[0] == "stereo"))
    {
        request.monoOutput = tokens[0] == "mono";
        return {};
    }

    // When the number is out of range no later branch matches the keyword, so control falls
    // through to the error at the end. The other numeric keywords rely on this as well.
    if (keyword == "rate" && tokens.size() == 1)
        if (const auto rate = readNumber (tokens[0], 1.0, 768000.0))
        {
            request.sampleRate = *rate;
            return {};
        }

    if (keyword == "block" && tokens.size() == 1)
        if (const auto block = readInt (tokens[0], 1, 65536))
        {
            request.blockSize = *block;
            return {};
        }

    if (keyword == "samples" && tokens.size() == 1)
        if (const auto count = readInt (tokens[0], 0, 100000000))
        {
            request.numSamples = *count;
            return {};
        }

    if (keyword == "param" && (tokens.size() == 2 || tokens.size() == 3))
    {
        const auto index = readInt (tokens[0], 0, 100000);
        const auto value = readNumber (tokens[1], 0.0, 1.0);
        // A missing position becomes an engaged optional holding 0, so the test below fails only
        // for a token that was given and could not be read.
        const auto position = tokens.size() == 3 ? readInt (tokens[2], 0, 100000000) : std::optional<int> (0);

        if (index && value && position)
        {
            request.parameterChanges.push_back ({ *index, (float) *value, *position });
            return {};
        }
    }

    if (keyword == "note" && (tokens.size() == 3 || tokens.size() == 4))
    {
        const auto number = readInt (tokens[0], 0, 127);
        const auto velocity = readNumber (tokens[1], 0.0, 1.0);
        const auto position = readInt (tokens[2], 0, 100000000);
        // Channels count from 1 to 16, the numbering JUCE's MidiMessage expects, and default to 1.
        const auto channel = tokens.size() == 4 ? readInt (tokens[3], 1, 16) : std::optional<int> (1);

        if (number && velocity && position && channel)
        {
            request.notes.push_back ({ *number, (float) *velocity, *position, *channel });
            return {};
        }
    }

    return bad (line);
}

juce::String applyScript (RenderRequest& request, const juce::String& script)
{
    juce::StringArray lines;
    lines.addLines (script);

    for (int i = 0; i < lines.size(); ++i)
        if (auto error = applyInstruction (request, lines[i]); error.isNotEmpty())
            return error + " on line " + juce::String (i + 1);

    return {};
}

juce::String applyCommandLine (RenderRequest& request, const juce::StringArray& arguments)
{
    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        if (! argument.startsWith ("--"))
        {
            // The plug-in may be named once here, and a script read earlier counts: if it already
            // set the plug-in, a path after it is refused.
            if (request.plugin != juce::File())
                return "Unexpected argument \"" + argument + "\"";

            request.plugin = resolve (argument);
            continue;
        }

        const auto option = argument.substring (2);

        // Handled before the check for a value, because this option takes none.
        if (option == "info")
        {
            request.printInfo = true;
            continue;
        }

        if (i + 1 >= arguments.size())
            return "The option " + argument + " needs a value";

        const auto value = arguments[++i];

        // The script is applied at its place among the options: a rate set in it overrides an
        // earlier --rate and is overridden by a later one.
        if (option == "script")
        {
            const auto file = resolve (value);

            if (! file.existsAsFile())
                return "Cannot read the script " + file.getFullPathName();

            if (auto error = applyScript (request, file.loadFileAsString()); error.isNotEmpty())
                return error + " of " + file.getFullPathName();

            continue;
        }

        // Separators become spaces to match the script syntax: "60:0.8:0:2" turns into "60 0.8 0
        // 2" and "3=0.5@1000" into "3 0.5 1000". Other values stay untouched, since a path may
        // contain these characters.
        const auto fields = option == "note"    ? value.replaceCharacter (':', ' ')
                            : option == "param" ? value.replaceCharacters ("=@", "  ")
                                                : value;

        // Checked before parsing so that script keywords with no option form, such as "plugin",
        // are not accepted with dashes.
        if (! juce::StringArray { "out", "rate", "block", "samples", "layout", "param", "note", "state", "save-state" }
                  .contains (option))
            return "Unknown option " + argument;

        if (auto error = applyInstruction (request, option + " " + fields); error.isNotEmpty())
            return error;
    }

    return {};
}
} // namespace quorvel::hosting
