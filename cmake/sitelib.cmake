# Copies the pinned site libraries (sitelib/node_modules, installed by scripts/setup with
# "npm ci") into the program folder's componentstyle folder, where the site generator
# fetches them. Run as: cmake -DSRC=<sitelib/node_modules> -DDEST=<Tarvik/componentstyle> -P sitelib.cmake
#
# One row per file: source|destination|how. A destination starting with <XX> stands for
# every colour style folder ("<framework>/<colour style>") of the list SITELIB_FOLDERS_XX:
# <FC> html5 and Jquery, <BC> Bootstrap, <MC> MUI, <BMC> Bootstrap and MUI. how: copy;
# global=<name> turns an AMD theme module into a global variable; img makes "./img/"
# references point at the site's css/images/; nocjs=<name> guards a CommonJS
# "module.exports=<name>;" so that a page without a module system does not stop at it;
# then=<file> appends another file of the libraries (a language of a plug-in, set as its default).
set(SITELIB_FOLDERS_FC "html5/default" "Jquery/default")
set(SITELIB_FOLDERS_BC "Bootstrap/default")
set(SITELIB_FOLDERS_MC "Mobile_Html5_MUI/default")
set(SITELIB_FOLDERS_BMC ${SITELIB_FOLDERS_BC} ${SITELIB_FOLDERS_MC})
set(SITELIB_MAP
  "jquery/dist/jquery.js|public/js/jquery-1.10.2.js|copy"
  "jquery/dist/jquery.js|indexUses/tree/jquery-1.10.2.js|copy"
  # The date pickers speak Chinese, as the canvas's calendar does.
  "jquery-ui/dist/jquery-ui.min.js|public/js/jquery-ui.min.js|then=jquery-ui/ui/i18n/datepicker-zh-CN.js"
  "echarts/build/echarts-all.js|public/js/echarts-all.js|copy"
  "echarts/theme/infographic.js|public/js/themeinfographic.js|global=themeinfographic"
  "echarts/theme/macarons.js|public/js/thememacarons.js|global=thememacarons"
  "jquery-ui/dist/themes/base/jquery-ui.min.css|<FC>/public/css/jqueryui.css|copy"
  "jquery-ui/dist/themes/base/images/ui-icons_444444_256x240.png|<FC>/public/css/images/ui-icons_444444_256x240.png|copy"
  "jquery-ui/dist/themes/base/images/ui-icons_555555_256x240.png|<FC>/public/css/images/ui-icons_555555_256x240.png|copy"
  "jquery-ui/dist/themes/base/images/ui-icons_777620_256x240.png|<FC>/public/css/images/ui-icons_777620_256x240.png|copy"
  "jquery-ui/dist/themes/base/images/ui-icons_777777_256x240.png|<FC>/public/css/images/ui-icons_777777_256x240.png|copy"
  "jquery-ui/dist/themes/base/images/ui-icons_cc0000_256x240.png|<FC>/public/css/images/ui-icons_cc0000_256x240.png|copy"
  "jquery-ui/dist/themes/base/images/ui-icons_ffffff_256x240.png|<FC>/public/css/images/ui-icons_ffffff_256x240.png|copy"
  "layout-jquery3/dist/jquery.layout_and_plugins.min.js|<FC>/public/js/jquery.layout.js|copy"
  "layout-jquery3/dist/layout-default.css|<FC>/public/css/layout-default.css|copy"
  "layout-jquery3/dist/jquery.layout_and_plugins.min.js|html5/default/TJContainer/js/jquery.layout.js|copy"
  "layout-jquery3/dist/jquery.layout_and_plugins.min.js|html5/default/TJRegion/js/jquery.layout.js|copy"
  "ztree/css/zTreeStyle/zTreeStyle.css|<FC>/TJTreeView/css/zTreeStyle.css|img"
  "ztree/css/zTreeStyle/img/line_conn.gif|<FC>/public/css/images/line_conn.gif|copy"
  "ztree/css/zTreeStyle/img/loading.gif|<FC>/public/css/images/loading.gif|copy"
  "ztree/css/zTreeStyle/img/zTreeStandard.gif|<FC>/public/css/images/zTreeStandard.gif|copy"
  "ztree/css/zTreeStyle/img/zTreeStandard.png|<FC>/public/css/images/zTreeStandard.png|copy"
  "ztree/js/jquery.ztree.all.min.js|<FC>/TJTreeView/js/jquery.ztree.all.min.js|copy"
  "free-jqgrid/css/ui.jqgrid.min.css|<FC>/TJDataGrid/css/ui.jqgrid.css|copy"
  "free-jqgrid/js/jquery.jqgrid.min.js|<FC>/TJDataGrid/js/jquery.jqgrid.min.js|copy"
  "swfobject/index.js|Ext4.1/default/public/js/swfobject.js|nocjs=swfobject"
  # Bootstrap: Bootstrap 3, AdminLTE 2 and Font Awesome 4 on every page, plug-ins by kind.
  "jquery/dist/jquery.js|<BC>/public/js/jquery-1.10.2.js|copy"
  "bootstrap/dist/js/bootstrap.min.js|<BC>/public/js/bootstrap.min.js|copy"
  "admin-lte/dist/js/adminlte.min.js|<BC>/public/js/adminlte.min.js|copy"
  "bootstrap/dist/css/bootstrap.min.css|<BC>/public/css/bootstrap.min.css|copy"
  "font-awesome/css/font-awesome.min.css|<BC>/public/css/font-awesome.min.css|copy"
  "admin-lte/dist/css/AdminLTE.min.css|<BC>/public/css/AdminLTE.min.css|copy"
  "bootstrap/dist/fonts/glyphicons-halflings-regular.eot|<BC>/public/fonts/glyphicons-halflings-regular.eot|copy"
  "bootstrap/dist/fonts/glyphicons-halflings-regular.svg|<BC>/public/fonts/glyphicons-halflings-regular.svg|copy"
  "bootstrap/dist/fonts/glyphicons-halflings-regular.ttf|<BC>/public/fonts/glyphicons-halflings-regular.ttf|copy"
  "bootstrap/dist/fonts/glyphicons-halflings-regular.woff|<BC>/public/fonts/glyphicons-halflings-regular.woff|copy"
  "bootstrap/dist/fonts/glyphicons-halflings-regular.woff2|<BC>/public/fonts/glyphicons-halflings-regular.woff2|copy"
  "font-awesome/fonts/FontAwesome.otf|<BC>/public/fonts/FontAwesome.otf|copy"
  "font-awesome/fonts/fontawesome-webfont.eot|<BC>/public/fonts/fontawesome-webfont.eot|copy"
  "font-awesome/fonts/fontawesome-webfont.svg|<BC>/public/fonts/fontawesome-webfont.svg|copy"
  "font-awesome/fonts/fontawesome-webfont.ttf|<BC>/public/fonts/fontawesome-webfont.ttf|copy"
  "font-awesome/fonts/fontawesome-webfont.woff|<BC>/public/fonts/fontawesome-webfont.woff|copy"
  "font-awesome/fonts/fontawesome-webfont.woff2|<BC>/public/fonts/fontawesome-webfont.woff2|copy"
  "select2/dist/css/select2.min.css|<BC>/TJComboBox/css/select2.min.css|copy"
  "select2/dist/js/select2.min.js|<BC>/TJComboBox/js/select2.min.js|copy"
  "bootstrap-slider/dist/css/bootstrap-slider.min.css|<BC>/TJSlider/css/bootstrap-slider.min.css|copy"
  "bootstrap-slider/dist/bootstrap-slider.min.js|<BC>/TJSlider/js/bootstrap-slider.min.js|copy"
  "bootstrap-datepicker/dist/css/bootstrap-datepicker3.min.css|<BC>/TJEdit/css/bootstrap-datepicker3.min.css|copy"
  "bootstrap-datepicker/dist/js/bootstrap-datepicker.min.js|<BC>/TJEdit/js/bootstrap-datepicker.min.js|copy"
  "bootstrap-datepicker/dist/css/bootstrap-datepicker3.min.css|<BC>/TJDatemenu/css/bootstrap-datepicker3.min.css|copy"
  "bootstrap-datepicker/dist/js/bootstrap-datepicker.min.js|<BC>/TJDatemenu/js/bootstrap-datepicker.min.js|copy"
  "bootstrap-datepicker/dist/locales/bootstrap-datepicker.zh-CN.min.js|<BC>/TJDatemenu/js/bootstrap-datepicker.zh-CN.min.js|copy"
  "bootstrap-daterangepicker/daterangepicker.css|<BC>/TJEdit/css/daterangepicker.css|copy"
  "bootstrap-daterangepicker/daterangepicker.js|<BC>/TJEdit/js/daterangepicker.js|copy"
  "moment/min/moment.min.js|<BC>/TJEdit/js/moment.min.js|copy"
  "free-jqgrid/css/ui.jqgrid.min.css|<BC>/TJDataGrid/css/ui.jqgrid.css|copy"
  "free-jqgrid/js/jquery.jqgrid.min.js|<BC>/TJDataGrid/js/jquery.jqgrid.min.js|copy"
  # MUI 3.7 on every page, its picker for the pickers; charts bring ECharts (and jQuery on MUI).
  "vue-awesome-mui/mui/dist/js/mui.min.js|<MC>/public/js/mui.min.js|copy"
  "vue-awesome-mui/mui/dist/css/mui.min.css|<MC>/public/css/mui.min.css|copy"
  "vue-awesome-mui/mui/dist/fonts/mui.ttf|<MC>/public/fonts/mui.ttf|copy"
  "vue-awesome-mui/mui/plugin/picker/dist/css/mui.picker.min.css|<MC>/TJTimeSelect/css/mui.picker.min.css|copy"
  "vue-awesome-mui/mui/plugin/picker/dist/js/mui.picker.min.js|<MC>/TJTimeSelect/js/mui.picker.min.js|copy"
  "vue-awesome-mui/mui/plugin/picker/dist/css/mui.picker.min.css|<MC>/TJListSelect/css/mui.picker.min.css|copy"
  "vue-awesome-mui/mui/plugin/picker/dist/js/mui.picker.min.js|<MC>/TJListSelect/js/mui.picker.min.js|copy"
  "jquery/dist/jquery.js|<MC>/TJChart/js/jquery-1.10.2.js|copy"
  "echarts/build/echarts-all.js|<BMC>/TJChart/js/echarts-all.js|copy"
  "echarts/theme/infographic.js|<BMC>/TJChart/js/themeinfographic.js|global=themeinfographic"
  "echarts/theme/macarons.js|<BMC>/TJChart/js/thememacarons.js|global=thememacarons"
)

if(NOT EXISTS "${SRC}")
  message(FATAL_ERROR "Site libraries are missing (${SRC}); run scripts/setup to install them.")
  return()
endif()

foreach(row IN LISTS SITELIB_MAP)
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 from)
  list(GET parts 1 to)
  list(GET parts 2 how)
  set(targets "${to}")
  if(to MATCHES "^<([A-Z]+)>")
    set(placeholder "${CMAKE_MATCH_1}")
    if(NOT DEFINED SITELIB_FOLDERS_${placeholder})
      message(FATAL_ERROR "Unknown colour style list <${placeholder}> in ${row}")
    endif()
    set(targets "")
    foreach(fc IN LISTS SITELIB_FOLDERS_${placeholder})
      string(REPLACE "<${placeholder}>" "${fc}" t "${to}")
      list(APPEND targets "${t}")
    endforeach()
  endif()
  if(NOT EXISTS "${SRC}/${from}")
    message(FATAL_ERROR "Site library file missing: ${SRC}/${from} (run scripts/setup)")
  endif()
  foreach(t IN LISTS targets)
    set(out "${DEST}/${t}")
    get_filename_component(dir "${out}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    if(how STREQUAL "copy")
      file(COPY_FILE "${SRC}/${from}" "${out}" ONLY_IF_DIFFERENT)
    else()
      file(READ "${SRC}/${from}" text)
      if(how STREQUAL "img")
        string(REPLACE "./img/" "images/" text "${text}")
      elseif(how MATCHES "^nocjs=(.*)$")
        set(export "module.exports=${CMAKE_MATCH_1};")
        string(FIND "${text}" "${export}" at)
        if(at LESS 0)
          message(FATAL_ERROR "${SRC}/${from} has no ${export}")
        endif()
        string(REPLACE "${export}" "if(typeof module!==\"undefined\"){${export}}" text "${text}")
      elseif(how MATCHES "^then=(.*)$")
        if(NOT EXISTS "${SRC}/${CMAKE_MATCH_1}")
          message(FATAL_ERROR "Site library file missing: ${SRC}/${CMAKE_MATCH_1} (run scripts/setup)")
        endif()
        file(READ "${SRC}/${CMAKE_MATCH_1}" more)
        string(APPEND text "\n${more}")
      elseif(how MATCHES "^global=(.*)$")
        set(text "// The chart theme as a global for pages without a module loader.\nvar ${CMAKE_MATCH_1} = (function () {\nvar theme;\nfunction define(factory) { theme = factory(); }\n${text}\nreturn theme;\n})();\n")
      endif()
      file(WRITE "${out}.tmp" "${text}")
      file(COPY_FILE "${out}.tmp" "${out}" ONLY_IF_DIFFERENT)
      file(REMOVE "${out}.tmp")
    endif()
  endforeach()
endforeach()
