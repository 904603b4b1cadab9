Imports Microsoft.Owin
Imports Microsoft.Owin.Security.Cookies
Imports Owin

Partial Public Class Startup
    ' Sets the headers and the sign-in page of every request.
    Public Sub ConfigureAuth(app As IAppBuilder)
        app.Use(Async Function(context, nextStep)
                    context.Response.Headers.Add("X-Frame-Options", {"DENY"})
                    Await nextStep()
                End Function)
        app.UseCookieAuthentication(New CookieAuthenticationOptions() With {
            .LoginPath = New PathString("/Account/Login"),
            .Provider = New CookieAuthenticationProvider() With {
                .OnApplyRedirect = Sub(ctx)
                                       If Not IsApiRequest(ctx.Request) Then
                                           ctx.Response.Redirect(ctx.RedirectUri)
                                       End If
                                   End Sub
            }
        })
    End Sub

    Private Shared Function IsApiRequest(request As IOwinRequest) As Boolean
        Return request.Uri.AbsolutePath.StartsWith("/api")
    End Function
End Class
