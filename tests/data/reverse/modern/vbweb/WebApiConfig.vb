Imports System.Web.Http
Imports System.Net.Http.Formatting

Public Module WebApiConfig
    Public Sub Register(ByVal config As HttpConfiguration)
        config.MapHttpAttributeRoutes()
        config.Routes.MapHttpRoute(
            name:="DefaultApi",
            routeTemplate:="api/{controller}/{id}",
            defaults:=New With {.id = RouteParameter.Optional}
        )
        config.Formatters.ToList().ForEach(Sub(formatter)
                                               If TypeOf formatter Is JsonMediaTypeFormatter Then
                                                   formatter.SupportedEncodings.Clear()
                                               End If
                                           End Sub)
    End Sub
End Module
