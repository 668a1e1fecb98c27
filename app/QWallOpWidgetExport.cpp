/*
 * Exports the plan as an image or a DXF file, asking for the path through dialogs and reporting
 * failures in message boxes titled errorTitle. Both exports return silently when the file dialog
 * gives an empty path.
 */
#include "app/QWallOpWidget.h"

#include "app/PlanImageExport.h"
#include "model/ServiceRegistry.h"
#include "symbols/DxfExporter.h"
#include "symbols/IExportManager.h"
#include "view/IView2D.h"
#include "view/IViewService2D.h"
#include "view/QHomeScene2D.h"

#include <memory>

namespace {

const QString errorTitle = QStringLiteral("错误");

QString writeFailedText(const QString& path)
{
    return QStringLiteral("导出 ") + path + QStringLiteral(" 文件失败，有可能文件被别的程序打开，或者没有写入权限");
}

} // namespace

// The plan is checked before the user is asked for a file, and once more after.
void QWallOpWidget::onExpImgClick()
{
    using Result = PlanImageExport::Result;
    // Maps each failing result to its message; Written, or any other result, shows nothing.
    const auto report = [this](Result result, const QString& path) {
        if (result == Result::EmptyPlan)
            dialogs->showError(errorTitle, QStringLiteral("图纸是空的，没有可以导出的内容"));
        else if (result == Result::TooLarge)
            dialogs->showError(errorTitle, QStringLiteral("图纸太大，导出的图片每边不能超过 %1 像素")
                                               .arg(PlanImageExport::largestSide));
        else if (result == Result::WriteFailed)
            dialogs->showError(errorTitle, writeFailedText(path));
    };
    QHomeScene2D* scene = findService<IViewService2D>("IViewService2D")->view()->scene();
    const Result checked = PlanImageExport::check(scene->planBox());
    if (checked != Result::Written) {
        // No file has been chosen yet, so the message gets an empty path.
        report(checked, QString());
        return;
    }
    const QString path = dialogs->imageFile();
    if (path.isEmpty())
        return;
    // The box is read from the scene again rather than reusing the one already checked.
    report(PlanImageExport::exportImage(scene, scene->planBox(), path), path);
}

void QWallOpWidget::onExpCADClick()
{
    const QString path = dialogs->dxfFile();
    if (path.isEmpty())
        return;
    // The unique_ptr frees the exporter on return; a false result shows the same write-failed
    // message as the image export.
    const std::unique_ptr<DxfExporter> exporter(findService<IExportManager>("IExportManager")->createDxfExporter());
    if (!exporter->exportDxf(path))
        dialogs->showError(errorTitle, writeFailedText(path));
}
