#include "engine/ui/TextBox.h"

#include "engine/Engine.h"
#include "engine/ResourceManager.h"
#include "engine/Sprite.h"
#include "engine/ui/Label.h"

#include <algorithm>

namespace {

constexpr const char* backgroundFile = "data\\images\\controls\\textbox.png";
constexpr const char* caretFile = "data\\images\\controls\\textBoxCursor.png";
constexpr const char* caretSpriteFile = "data\\sprites\\textBoxCursor.xml";
constexpr int backgroundZ = 12;
constexpr int caretZ = 13;
constexpr std::uint32_t textColour = 0xFFFFFFFF;
constexpr char backspace = 8;
constexpr float textIndent = 6;
// The caret stands this far after the pen's end of the text.
constexpr float caretGap = 2;

}

TextBox::TextBox(Engine* engine, BitmapFont* font)
    : engine(engine)
    , background(engine->addSprite("Text Box Background", backgroundFile, false, false, false))
    , caret(engine->addSprite("Text Box Cursor", caretFile, false, false, false))
    , label(std::make_unique<Label>(engine, font, textColour))
{
    background->setZ(backgroundZ);
    caret->loadSpriteFile(caretSpriteFile);
    caret->setZ(caretZ);
    label->setDropShadow(false);
    setPosition(0, 0);
    show();
}

TextBox::~TextBox()
{
    label.reset();
    engine->removeSprite(caret);
    engine->removeSprite(background);
}

// The text stands its offset below the box's top (the data puts its
// capitals in the box's middle), the caret in the middle after it.
void TextBox::setPosition(float x, float y)
{
    this->x = x;
    this->y = y;
    label->setPosition(x + textIndent, y + propertyFloat("textBoxTextOffset_y"));
    background->setPosition(x, y);
    // An empty text leaves the pen nowhere: the caret stands at its start.
    const float afterText = std::max(static_cast<float>(label->getWidth()) + caretGap, x + textIndent);
    caret->setPosition(afterText, y + static_cast<float>(background->getHeight() - caret->getHeight()) / 2);
}

void TextBox::relayout()
{
    setPosition(x, y);
}

void TextBox::typeChar(const std::string& characters)
{
    if (!characters.empty() && characters.front() == backspace) {
        if (!text.empty())
            text.pop_back();
    } else if (text.size() < static_cast<std::size_t>(maxLength)) {
        text += characters.substr(0, static_cast<std::size_t>(maxLength) - text.size());
    }
    // A text longer than the box shows its end, where the typing goes on.
    const int room = static_cast<int>(background->getWidth() - 2 * textIndent - caretGap - caret->getWidth());
    label->setText(label->fitted(text, room, true));
    relayout();
}

void TextBox::onChar(int code)
{
    if (lettersAndDigitsOnly && !isLetterDigitOrSpace(code) && code != backspace)
        return;
    typeChar(std::string(1, static_cast<char>(code)));
}

bool TextBox::isLetterDigitOrSpace(int code)
{
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')
        || code == ' ';
}

void TextBox::show()
{
    background->show();
    caret->show();
    label->show();
}

void TextBox::hide()
{
    background->hide();
    caret->hide();
    label->hide();
}

void TextBox::setZ(int z)
{
    background->setZ(z);
    caret->setZ(z + 1);
    label->setZ(z + 2);
}

void TextBox::setMaxLength(int characters)
{
    maxLength = std::clamp(characters, 0, capacity);
}
