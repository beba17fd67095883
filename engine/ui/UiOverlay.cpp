#include "engine/ui/UiOverlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"
#include "engine/ui/GuiPass.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiDraw.h"

namespace rr {

UiOverlay::UiOverlay(World& world, Window& window, RenderModule& render)
    : world_(world), window_(window), render_(render), context_(ImGui::CreateContext()) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui_ImplOpenGL3_Init("#version 330 core");
    solids_ = std::make_unique<ui::SolidFills>(world_.log());
    render_.addOverlay([this] { draw(); });
}

UiOverlay::~UiOverlay() {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
}

Vec2 UiOverlay::screenSize() const { return window_.size(); }

void UiOverlay::draw() {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    const Vec2 screen = screenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    const ui::UiFrame frame = ui::Layout::run(world_, screen);

    // A screenshot draws at a multiple of the window's size; glyphs are made for that too.
    // Not for an element's own scale: a counter punched to twice its size for a moment would
    // rebuild the atlas (tens of milliseconds) on every frame of the punch; its text is drawn
    // from a larger font of the ladder meanwhile.
    const float multiple = static_cast<float>(render_.targetScale());
    const bool rebuilt = fonts_.prepare(*io.Fonts, frame.canvasScale * multiple);
    ImGui_ImplOpenGL3_NewFrame();  // makes the renderer's objects the first time
    if (rebuilt && textureMade_) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    textureMade_ = true;

    io.DisplaySize = {screen.x, screen.y};
    io.DisplayFramebufferScale = {multiple, multiple};
    io.DeltaTime = std::max(world_.time().unscaledDeltaTime, 1e-4f);
    ImGui::NewFrame();
    solids_->begin(static_cast<int>(std::lround(screen.y * multiple)), multiple);
    ui::drawFrame(*ImGui::GetBackgroundDrawList(), frame, fonts_, multiple, *solids_);
    {
        gui::GuiPass pass(*ImGui::GetForegroundDrawList(), fonts_, world_.module<Input>());
        world_.runGui();
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace rr
